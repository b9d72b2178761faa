/*
 * Forwards immediate drawing, copies and read-backs to the installed backend, creating the render
 * textures involved on first use. The backend, not this class, stores the active target;
 * operations that need another target bind it briefly and then rebind the active one. View,
 * projection and the other globals are kept here and handed over at each draw. The static Forget
 * functions work on the backend recorded in the object itself, so they need no instance. PNG
 * encoding and saving are free functions that touch only CPU pixels.
 */
#include "platform/render/graphics.h"

#include <stb_image_write.h>

#include <fstream>

#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

// Sets the backend's target to `target` for a scope and back to the active one afterwards.
class TargetScope {
 public:
  // Binds the target without changing activeTarget, which is what lets the destructor find its way
  // back.
  TargetScope(RenderBackend& backend, const RenderTarget& target) : backend_(backend) {
    backend_.SetTarget(target);
  }
  ~TargetScope() { backend_.SetTarget(backend_.activeTarget); }
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  RenderBackend& backend_;
};

}  // namespace

// Constructor and destructor are defined here because the unique_ptr needs the complete Mesh type,
// which the header only declares.
Graphics::Graphics() : scratch_(std::make_unique<Mesh>()) {}
Graphics::~Graphics() = default;

void Graphics::SetBackend(RenderBackend* backend) {
  installed_ = backend;
}

RenderTarget Graphics::activeTarget() const {
  return installed_ ? installed_->activeTarget : RenderTarget{};
}

// Both steps matter: the stored value is what scopes and copies restore later, and SetTarget makes
// the backend draw there now.
void Graphics::SetActiveTarget(const RenderTarget& target) {
  if (!installed_) return;
  installed_->activeTarget = target;
  installed_->SetTarget(target);
}

void Graphics::SetActive(RenderTexture* texture) {
  if (texture) Create(*texture);
  SetActiveTarget({texture, 0});
}

bool Graphics::Create(RenderTexture& texture) {
  return installed_ && texture.Create(*installed_);
}

void Graphics::Blit(const Texture2D& source, RenderTexture* destination) {
  if (!installed_) return;
  if (destination && !Create(*destination)) return;
  installed_->Blit(&source, nullptr, {destination, 0});
  // Rebinds the active target, so later drawing lands there whatever the copy left bound.
  installed_->SetTarget(installed_->activeTarget);
}

void Graphics::Blit(RenderTexture& source, RenderTexture* destination) {
  if (!installed_ || !Create(source)) return;
  // Copying a texture onto itself is skipped, though by now the source has been created.
  if (destination == &source) return;
  if (destination && !Create(*destination)) return;
  installed_->Blit(nullptr, &source, {destination, 0});
  installed_->SetTarget(installed_->activeTarget);
}

void Graphics::CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                        int height) {
  if (!installed_ || &source == &destination || !Create(source) || !Create(destination)) return;
  // The rectangle keeps its position and is not scaled, so sizes must match; a mismatch is ignored
  // silently.
  if (source.width() != destination.width() || source.height() != destination.height()) return;
  installed_->CopyRect(source, destination, x, y, width, height);
  installed_->SetTarget(installed_->activeTarget);
}

void Graphics::SetViewport(int x, int y, int width, int height) {
  if (installed_) installed_->SetViewport(x, y, width, height);
}

void Graphics::ClearRenderTarget(bool clearDepth, bool clearColor, Color color) {
  // The backend takes the colour flag first, the reverse of this function's order; swapping two
  // bools would compile unnoticed.
  if (installed_) installed_->Clear(clearColor, clearDepth, color);
}

void Graphics::Clear(RenderTexture& texture, Color color) {
  if (!installed_ || !Create(texture)) return;
  TargetScope scope(*installed_, {&texture, 0});
  installed_->Clear(true, true, color);
}

// Only stores the matrices; the backend receives them with the next DrawMeshNow.
void Graphics::SetViewProjection(const glm::mat4& view, const glm::mat4& projection) {
  globals_.view = view;
  globals_.projection = projection;
}

void Graphics::DrawMeshNow(const Mesh& mesh, const glm::mat4& objectToWorld,
                           const Material& material, int pass) {
  if (!installed_) return;
  // Sent before every draw, so a change to the globals in between takes effect without tracking
  // it.
  installed_->SetGlobals(globals_);
  installed_->DrawMesh(mesh, objectToWorld, material, pass, false);
}

bool Graphics::ReadPixels(int x, int y, Texture2D& out) {
  if (!installed_) return false;
  const bool ok = installed_->ReadPixels(x, y, out);
  if (ok) out.Apply();
  return ok;
}

// Null stands for the screen, whose size comes from the backend. A size of zero, a failed creation
// or a failed read gives a null result, and the scope restores the active target on either exit
// after it.
std::shared_ptr<Texture2D> Graphics::Capture(RenderTexture* source, int cubeFace) {
  if (!installed_) return nullptr;
  if (source && !Create(*source)) return nullptr;
  const int w = source ? source->width() : installed_->screenWidth();
  const int h = source ? source->height() : installed_->screenHeight();
  if (w <= 0 || h <= 0) return nullptr;
  auto texture = std::make_shared<Texture2D>(w, h);
  TargetScope scope(*installed_, {source, cubeFace});
  if (!installed_->ReadPixels(0, 0, *texture)) return nullptr;
  texture->Apply();
  return texture;
}

// Uses the backend that holds the copy, which need not be an installed one. Resetting the fields
// makes a second call harmless.
void Graphics::ForgetTexture(const Texture2D& texture) {
  if (texture.backend) texture.backend->ForgetTexture(texture);
  texture.backend = nullptr;
  texture.backendId = 0;
  texture.backendVersion = 0;
}

void Graphics::ForgetMesh(const Mesh& mesh) {
  if (mesh.backend) mesh.backend->ForgetMesh(mesh);
  mesh.backend = nullptr;
  mesh.backendId = 0;
  mesh.backendVersion = 0;
}

void Graphics::ForgetRenderTexture(RenderTexture& texture) {
  if (RenderBackend* backend = texture.backend) {
    // An active texture is replaced by the screen before its release, or activeTarget would keep
    // pointing at a texture that is gone.
    if (backend->activeTarget.texture == &texture) {
      backend->activeTarget = {};
      backend->SetTarget({});
    }
    backend->ReleaseRenderTexture(texture);
  }
  texture.backend = nullptr;
  texture.backendId = 0;
}

std::vector<uint8_t> EncodePng(const Texture2D& texture) {
  std::vector<uint8_t> bytes;
  const int w = texture.width(), h = texture.height();
  // Texture rows run bottom up; a PNG starts with the top row.
  const uint8_t* last = texture.rgba().data() + static_cast<size_t>((h - 1) * w) * 4;
  // The encoder passes its output through a plain function pointer, so the lambda captures nothing
  // and gets the vector as its context.
  auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* p = static_cast<const uint8_t*>(data);
    out->insert(out->end(), p, p + size);
  };
  // A failed encoding leaves no partial bytes; SavePng takes an empty result as the failure.
  if (!stbi_write_png_to_func(append, &bytes, w, h, 4, last, -w * 4)) bytes.clear();
  return bytes;
}

bool SavePng(const Texture2D& texture, const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = EncodePng(texture);
  if (bytes.empty()) {
    Log::Error("cannot encode a PNG of {}x{}", texture.width(), texture.height());
    return false;
  }
  // The error from creating directories is not examined; if the directory is missing, opening the
  // file fails and is logged.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<std::streamsize>(bytes.size()))) {
    Log::Error("cannot write {}", path.string());
    return false;
  }
  return true;
}

}  // namespace platform
