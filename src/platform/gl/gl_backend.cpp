#include "platform/gl/gl_backend.h"

#include "platform/gl/gl_api.h"

#include <algorithm>
#include <optional>

#include "platform/gl/gl_backdrop.h"
#include "platform/gl/gl_buffers.h"
#include "platform/gl/gl_programs.h"
#include "platform/gl/gl_render_targets.h"
#include "platform/gl/gl_state.h"
#include "platform/gl/gl_textures.h"
#include "platform/gl/gl_ui_pass.h"
#include "platform/gl/gl_uniforms.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"

namespace platform::gl {
namespace {

// Ties the device's resources together: what to draw into, with which program and state.
class GlBackend : public RenderBackend {
 public:
  explicit GlBackend(const GlBackendOptions& options)
      : targets_(options.offscreenScreen), programs_(textures_, options.shaders) {}
  ~GlBackend() override;
  bool Init();

  bool drawsPixels() const override { return true; }
  const char* deviceTypeName() const override { return "OpenGLCore"; }
  void BeginFrame(int screenWidth, int screenHeight) override;
  void Submit() override { glFlush(); }
  void EndFrame() override {
    IssueClear();
    glFlush();
  }
  void Finish() override {
    IssueClear();
    glFinish();
  }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void SetTarget(const RenderTarget& target) override;
  void SetViewport(int x, int y, int width, int height) override;
  void Clear(bool color, bool depth, Color value) override;
  void SetGlobals(const DrawGlobals& globals) override { globals_ = globals; }
  int RendererPassCount(const std::string& shader) const override;
  void DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material, int pass,
                bool lod) override;
  void DrawUi(const UiDrawList& list) override;
  void Blit(const Texture2D* source2d, RenderTexture* sourceRt,
            const RenderTarget& destination) override;
  void CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                int height) override;
  bool ReadPixels(int x, int y, Texture2D& out) override;
  bool CreateRenderTexture(RenderTexture& texture) override;
  void ReleaseRenderTexture(RenderTexture& texture) override;
  void ForgetTexture(const Texture2D& texture) override { textures_.Forget(texture); }
  void ForgetMesh(const Mesh& mesh) override { buffers_.Forget(mesh); }

 private:
  void TargetSize(const RenderTarget& target, int& w, int& h) const;
  // Clears the screen as a whole clear last asked, when that still waits: before anything else
  // lands on the screen or is read from it.
  void IssueClear();

  int width_ = 0, height_ = 0;
  RenderTarget target_;
  DrawGlobals globals_;
  GlTextures textures_{*this};
  GlBuffers buffers_{*this};
  GlRenderTargets targets_;
  // Finding a program builds it on first use, which a const query may do.
  mutable GlPrograms programs_;
  GlUiPass ui_;
  GLuint readFbo_ = 0;  // attaches a blit's source texture
  // Whether draws fill the whole target, and whether the screen can take a copied picture
  // (a multisampled window's cannot).
  bool fullViewport_ = true, screenTakesCopies_ = false;
  GlBackdrop backdrop_;
  // A whole clear of the screen waits for the first thing drawn there. When that is a backdrop
  // copied back, only the depth needs clearing, and the copy need not first wait for a
  // software rasteriser to draw a clear that it covers anyway.
  std::optional<Color> pendingClear_;
};

bool GlBackend::Init() {
  if (!ui_.Init()) return false;
  glGenFramebuffers(1, &readFbo_);
  glFrontFace(GL_CW);  // the engine's front faces wind clockwise on screen
  GLint samples = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer({}));
  glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
  screenTakesCopies_ = samples == 0;
  return true;
}

GlBackend::~GlBackend() {
  // Releasing tells each render texture, which may call back into this backend.
  targets_.ReleaseAll();
  if (readFbo_) glDeleteFramebuffers(1, &readFbo_);
}

void GlBackend::BeginFrame(int screenWidth, int screenHeight) {
  IssueClear();
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
  targets_.SizeScreen(width_, height_);
  SetTarget({});
}

void GlBackend::TargetSize(const RenderTarget& target, int& w, int& h) const {
  if (target.texture) {
    w = target.texture->width();
    h = target.texture->height();
  } else {
    w = width_;
    h = height_;
  }
}

void GlBackend::SetTarget(const RenderTarget& target) {
  target_ = target;
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer(target));
  int w = 0, h = 0;
  TargetSize(target, w, h);
  glViewport(0, 0, w, h);
  fullViewport_ = true;
}

void GlBackend::SetViewport(int x, int y, int width, int height) {
  glViewport(x, y, width, height);
  int w = 0, h = 0;
  TargetSize(target_, w, h);
  fullViewport_ = x == 0 && y == 0 && width == w && height == h;
}

void GlBackend::Clear(bool color, bool depth, Color value) {
  if (target_.texture) {
    ClearTarget(color, depth, value);
    if (color) targets_.Cleared(target_, value);
    return;
  }
  // A backdrop's pixels follow from its values only over a whole clear, depth included.
  if (color && depth && fullViewport_) {
    pendingClear_ = value;
    backdrop_.Cleared(value);
    return;
  }
  IssueClear();
  ClearTarget(color, depth, value);
  if (color) backdrop_.Disarm();
}

void GlBackend::IssueClear() {
  if (!pendingClear_) return;
  const Color value = *pendingClear_;
  pendingClear_.reset();
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer({}));
  ClearTarget(true, true, value);
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer(target_));
}

int GlBackend::RendererPassCount(const std::string& shader) const {
  const GlProgram* program = programs_.Find(shader);
  return program ? program->rendererPasses : 0;
}

void GlBackend::DrawMesh(const Mesh& mesh, const glm::mat4& model, const Material& material,
                         int passIndex, bool lod) {
  const GlProgram* program = programs_.Find(material.shader());
  if (!program || passIndex < 0 || passIndex >= static_cast<int>(program->passes.size())) return;
  if (mesh.indices().empty()) return;
  const GlSamplerSources samplers{*this, textures_, targets_, target_.texture};
  const GlPass& pass =
      PassFor(program->passes[static_cast<size_t>(passIndex)], material, samplers);
  if (buffers_.Bind(mesh) == 0) return;
  glUseProgram(pass.program);
  // The first draw over a cleared screen may be the backdrop the last frame drew.
  const bool backdrop = !target_.texture && backdrop_.armed() && fullViewport_ &&
                        screenTakesCopies_ && GlBackdrop::Qualifies(pass, mesh);
  if (backdrop) backdrop_.AddDraw(pass, mesh, lod);
  SetPassUniforms(pass, model, material, globals_, samplers, backdrop ? &backdrop_.key() : nullptr);
  const GLuint screen = targets_.Framebuffer({});
  if (backdrop && backdrop_.Replay(screen, width_, height_)) {
    // The copy covers every pixel: what is left of the clear is the depth.
    if (pendingClear_) ClearTarget(false, true, *pendingClear_);
    pendingClear_.reset();
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    return;
  }
  if (!target_.texture) IssueClear();
  const bool cubeFace =
      target_.texture && target_.texture->dimension == RenderTexture::Dimension::Cube;
  ApplyPassState(pass.state, cubeFace);
  // Binding the samplers may have made render textures: bind the mesh's arrays again.
  const int indexCount = buffers_.Bind(mesh, lod);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glActiveTexture(GL_TEXTURE0);
  if (target_.texture) {
    targets_.Drawn(target_);
    return;
  }
  if (backdrop) backdrop_.Keep(screen, width_, height_);
  backdrop_.Disarm();
}

void GlBackend::DrawUi(const UiDrawList& list) {
  int w = 0, h = 0;
  TargetSize(target_, w, h);
  if (!target_.texture) IssueClear();
  ui_.Draw(list, w, h, textures_);
  if (target_.texture)
    targets_.Drawn(target_);
  else
    backdrop_.Disarm();
}

void GlBackend::Blit(const Texture2D* source2d, RenderTexture* sourceRt,
                     const RenderTarget& destination) {
  GLuint source = 0;
  int sw = 0, sh = 0;
  if (source2d) {
    source = textures_.Bind(*source2d);
    sw = source2d->width();
    sh = source2d->height();
  } else if (sourceRt) {
    bool cube = false;
    source = targets_.ColorTexture(*sourceRt, &cube);
    if (cube) return;
    sw = sourceRt->width();
    sh = sourceRt->height();
  }
  if (!source) return;
  if (!destination.texture) IssueClear();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
  int dw = 0, dh = 0;
  TargetSize(destination, dw, dh);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_.Framebuffer(destination));
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, sw, sh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT,
                    sw == dw && sh == dh ? GL_NEAREST : GL_LINEAR);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer(target_));
  if (destination.texture)
    targets_.Drawn(destination);
  else
    backdrop_.Disarm();
}

void GlBackend::CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y, int width,
                         int height) {
  bool cube = false;
  const GLuint from = targets_.ColorTexture(source, &cube);
  if (!from || cube || &source == &destination) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, from, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targets_.Framebuffer({&destination, 0}));
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(x, y, x + width, y + height, x, y, x + width, y + height, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  targets_.Drawn({&destination, 0});
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer(target_));
}

bool GlBackend::ReadPixels(int x, int y, Texture2D& out) {
  if (!target_.texture) IssueClear();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, targets_.Framebuffer(target_));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, out.width(), out.height(), GL_RGBA, GL_UNSIGNED_BYTE,
               out.mutableRgba().data());
  glBindFramebuffer(GL_FRAMEBUFFER, targets_.Framebuffer(target_));
  return glGetError() == GL_NO_ERROR;
}

bool GlBackend::CreateRenderTexture(RenderTexture& texture) {
  const bool made = targets_.Create(texture);
  SetTarget(made || target_.texture != &texture ? target_ : RenderTarget{});
  return made;
}

void GlBackend::ReleaseRenderTexture(RenderTexture& texture) {
  if (targets_.Release(texture) && target_.texture == &texture) SetTarget({});
}

}  // namespace

std::unique_ptr<RenderBackend> CreateGlBackend(const GlBackendOptions& options) {
#ifndef __EMSCRIPTEN__  // the browser's context is WebGL 2 or none at all
  if (epoxy_gl_version() < 33) {
    Log::Error("OpenGL 3.3 is needed; the context offers {}.{}", epoxy_gl_version() / 10,
               epoxy_gl_version() % 10);
    return nullptr;
  }
#endif
  auto backend = std::make_unique<GlBackend>(options);
  if (!backend->Init()) return nullptr;
  return backend;
}

}  // namespace platform::gl
