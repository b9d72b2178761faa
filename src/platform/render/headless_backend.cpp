/*
 * Stands in for a graphics device by keeping render texture pixels in ordinary memory and counting
 * frames, mesh draws and UI draws. SetTarget chooses where clears, paint draws and read-backs go;
 * the screen has no pixels, so work aimed at it is at most counted. A cleared texture is held as
 * one uniform colour and expanded to bytes when something needs them. textures_ holds the pixels
 * and owners_ the texture objects, both under the same id, and must change together.
 */
#include "platform/render/headless_backend.h"

#include <algorithm>

#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/ui/ui_draw_list.h"

namespace platform {

// Textures may outlive the backend, so those still registered are detached and keep no pointer to
// it. This follows the pointers in owners_, so a texture has to be released before it is
// destroyed.
HeadlessBackend::~HeadlessBackend() {
  for (auto& [id, texture] : owners_) {
    texture->backend = nullptr;
    texture->backendId = 0;
  }
}

// The size is used by SetTarget for the screen's viewport; the current viewport is not changed
// here.
void HeadlessBackend::BeginFrame(int screenWidth, int screenHeight) {
  ++frames;
  width_ = screenWidth;
  height_ = screenHeight;
}

void HeadlessBackend::SetTarget(const RenderTarget& target) {
  target_ = target;
  // Current reads target_, so the assignment above must come first. A texture without pixels here
  // gets the screen's size.
  const Pixels* p = Current();
  viewport_ = {0, 0, p ? p->width : width_, p ? p->height : height_};
}

void HeadlessBackend::SetViewport(int x, int y, int width, int height) {
  viewport_ = {x, y, width, height};
}

HeadlessBackend::Pixels* HeadlessBackend::Current() {
  return target_.texture ? Find(*target_.texture) : nullptr;  // the screen keeps no pixels
}

// Ids are numbered per backend, so the same id may exist in another one; the backend is compared
// before the lookup.
HeadlessBackend::Pixels* HeadlessBackend::Find(const RenderTexture& texture) {
  if (texture.backend != this) return nullptr;
  auto it = textures_.find(texture.backendId);
  return it == textures_.end() ? nullptr : &it->second;
}

// While uniform is set, rgba does not hold the pixels, so code that needs bytes goes through here.
// A 2 × 2 cube texture expands to 2 * 2 * 6 * 4 = 96 bytes. The colour is then dropped, because a
// write through the returned reference would make it untrue.
std::vector<uint8_t>& HeadlessBackend::Pixels::Bytes() {
  if (uniform) {
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) *
                static_cast<size_t>(faces) * 4);
    FillPixels(rgba, *uniform);
    uniform.reset();
  }
  return rgba;
}

// Covers the whole target, all faces included, whatever the viewport. There is no depth buffer, so
// a depth-only clear changes nothing.
void HeadlessBackend::Clear(bool color, bool, Color value) {
  Pixels* p = Current();
  if (!color || !p) return;
  p->uniform = ColorBytes(value);
  p->rgba = {};
}

// The result points into the bound texture's own bytes and is valid only while they stay in place.
// An empty pointer, a cube texture or a render texture without pixels here gives the fallback.
TexelImage HeadlessBackend::Image(const Material& material, int property,
                                  const TexelImage& fallback) {
  const MaterialTexture* bound = material.GetTexture(property);
  if (!bound) return fallback;
  if (const auto* image = std::get_if<std::shared_ptr<Texture2D>>(bound); image && *image) {
    const Texture2D& t = **image;
    return {t.rgba().data(), t.width(), t.height(), t.filter == Texture2D::Filter::Bilinear,
            t.wrap == Texture2D::Wrap::Repeat};
  }
  if (const auto* rt = std::get_if<std::shared_ptr<RenderTexture>>(bound); rt && *rt) {
    Pixels* p = Find(**rt);
    if (!p || p->faces != 1) return fallback;
    return {p->Bytes().data(), p->width, p->height,
            (*rt)->filterMode == Texture2D::Filter::Bilinear,
            (*rt)->wrapMode == Texture2D::Wrap::Repeat};
  }
  return fallback;
}

void HeadlessBackend::DrawMesh(const Mesh& mesh, const glm::mat4&, const Material& material,
                               int pass, bool) {
  ++meshDraws;
  // Each draw is counted, but only pass 0 of this one shader produces pixels.
  if (pass != 0 || material.shader() != kUvSpacePaintShader) return;
  Pixels* p = Current();
  if (!p || p->faces != 1) return;
  // What the GL pass reads where nothing is bound: the paint clear, the brush white.
  static const uint8_t kWhite[4] = {255, 255, 255, 255};
  static const int kMainTex = Material::PropertyToID("_MainTex");
  static const int kBrushTex = Material::PropertyToID("_BrushTex");
  const TexelImage paint = Image(material, kMainTex, {});
  const TexelImage brush = Image(material, kBrushTex, {kWhite, 1, 1, false, false});
  // If the target is also bound as an image, Image has already expanded it, so this Bytes call
  // does not move the memory that image points to.
  TexelTarget target{p->Bytes().data(), p->width, p->height,
                     viewport_[0], viewport_[1], viewport_[2], viewport_[3]};
  DrawUvSpacePaint(mesh, material, paint, brush, target);
}

void HeadlessBackend::DrawUi(const UiDrawList& list) {
  if (!list.commands.empty()) ++uiDraws;
}

void HeadlessBackend::Blit(const Texture2D* source2d, RenderTexture* sourceRt,
                           const RenderTarget& destination) {
  // Current works on target_, so the destination is swapped in just for the lookup; the active
  // target and viewport end up unchanged.
  const RenderTarget saved = target_;
  target_ = destination;
  Pixels* to = Current();
  target_ = saved;
  if (!to) return;
  int width = 0, height = 0;
  const uint8_t* from = nullptr;
  if (source2d) {
    width = source2d->width();
    height = source2d->height();
    from = source2d->rgba().data();
  } else if (sourceRt) {
    Pixels* found = Find(*sourceRt);
    // Copying a texture onto itself would change nothing.
    if (!found || found == to) return;
    Pixels& source = *found;
    if (source.uniform) {  // a uniform copy, scaled or not
      to->uniform = source.uniform;
      to->rgba = {};
      return;
    }
    width = source.width;
    height = source.height;
    // No uniform colour is set at this point, so rgba can be read directly.
    from = source.rgba.data();
  }
  if (!from) return;
  std::vector<uint8_t>& out = to->Bytes();
  if (width == to->width && height == to->height) {
    std::copy_n(from, static_cast<size_t>(width) * static_cast<size_t>(height) * 4, out.begin());
    return;
  }
  // Nearest-texel scaling to the destination's size.
  std::vector<size_t> column(static_cast<size_t>(to->width));
  // Source offsets are worked out once and reused for each row. Going from 2 texels to 4, x = 0,
  // 1, 2, 3 reads columns 0, 0, 1, 1; from 4 to 2 it reads columns 0 and 2.
  for (int x = 0; x < to->width; ++x)
    column[static_cast<size_t>(x)] = static_cast<size_t>(x * width / to->width) * 4;
  for (int y = 0; y < to->height; ++y) {
    const uint8_t* row = from + static_cast<size_t>((y * height / to->height) * width) * 4;
    uint8_t* line = &out[static_cast<size_t>(y * to->width) * 4];
    for (int x = 0; x < to->width; ++x)
      std::copy_n(row + column[static_cast<size_t>(x)], 4, line + x * 4);
  }
}

void HeadlessBackend::CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y,
                               int width, int height) {
  Pixels* from = Find(source);
  Pixels* to = Find(destination);
  if (!from || !to || from == to) return;
  Pixels& a = *from;
  Pixels& b = *to;
  // Equal sizes let one byte offset serve both textures below.
  if (a.width != b.width || a.height != b.height) return;
  // Both already hold the same single colour, so neither needs expanding.
  if (a.uniform && b.uniform == a.uniform) return;
  const std::vector<uint8_t>& in = a.Bytes();
  std::vector<uint8_t>& out = b.Bytes();
  // The rectangle is clipped to the texture: x = -2 with width 5 copies columns 0 to 2. When no
  // column is left, x0 < x1 fails and no row is copied.
  const int x0 = std::max(x, 0), x1 = std::min(x + width, a.width);
  for (int row = std::max(y, 0); row < std::min(y + height, a.height) && x0 < x1; ++row) {
    const size_t at = static_cast<size_t>(row * a.width + x0) * 4;
    std::copy_n(&in[at], static_cast<size_t>(x1 - x0) * 4, &out[at]);
  }
}

bool HeadlessBackend::ReadPixels(int x0, int y0, Texture2D& out) {
  Pixels* p = Current();
  if (!p || p->width == 0) return false;
  const std::vector<uint8_t>& in = p->Bytes();
  auto& rgba = out.mutableRgba();
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const int sx = x0 + x, sy = y0 + y;
      // Pixels of out that fall outside the target keep their earlier values, and the call still
      // returns true.
      if (sx < 0 || sy < 0 || sx >= p->width || sy >= p->height) continue;
      std::copy_n(&in[static_cast<size_t>(sy * p->width + sx) * 4], 4,
                  &rgba[static_cast<size_t>(y * out.width() + x) * 4]);
    }
  return true;
}

bool HeadlessBackend::CreateRenderTexture(RenderTexture& texture) {
  const uint32_t id = nextId_++;
  const int faces = texture.dimension == RenderTexture::Dimension::Cube ? 6 : 1;
  // A new texture starts as uniform transparent black, so its bytes are not allocated until first
  // needed.
  textures_[id] = {texture.width(), texture.height(), faces, std::array<uint8_t, 4>{}, {}};
  owners_[id] = &texture;
  texture.backendId = id;
  return true;
}

void HeadlessBackend::ReleaseRenderTexture(RenderTexture& texture) {
  auto owner = owners_.find(texture.backendId);
  // The address is compared as well as the id, so a texture carrying an id that belongs to another
  // one cannot remove that one's pixels.
  if (owner == owners_.end() || owner->second != &texture) return;
  owners_.erase(owner);
  textures_.erase(texture.backendId);
  // Falls back to the screen so that target_ does not keep pointing at a texture that may be about
  // to go.
  if (target_.texture == &texture) target_ = {};
}

}  // namespace platform
