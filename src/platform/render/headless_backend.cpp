#include "platform/render/headless_backend.h"

#include <algorithm>

#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/ui/ui_draw_list.h"

namespace platform {
HeadlessBackend::~HeadlessBackend() {
  for (auto& [id, texture] : owners_) texture->backendId = 0;
}

void HeadlessBackend::BeginFrame(int screenWidth, int screenHeight) {
  ++frames;
  width_ = screenWidth;
  height_ = screenHeight;
}

HeadlessBackend::Pixels* HeadlessBackend::Current() {
  if (!target_.texture) return nullptr;  // the screen keeps no pixels
  auto it = textures_.find(target_.texture->backendId);
  return it == textures_.end() ? nullptr : &it->second;
}

void HeadlessBackend::Clear(bool color, bool, Color value) {
  Pixels* p = Current();
  if (!color || !p) return;
  FillPixels(p->rgba, value);
}

void HeadlessBackend::DrawMesh(const Mesh&, const glm::mat4&, const Material&, int, bool) {
  ++meshDraws;
}

void HeadlessBackend::DrawUi(const UiDrawList& list) {
  if (!list.commands.empty()) ++uiDraws;
}

void HeadlessBackend::Blit(const Texture2D* source2d, RenderTexture* sourceRt,
                           const RenderTarget& destination) {
  const RenderTarget saved = target_;
  target_ = destination;
  Pixels* to = Current();
  target_ = saved;
  if (!to) return;
  const Pixels* from = nullptr;
  Pixels wrapped;
  if (source2d) {
    wrapped = {source2d->width(), source2d->height(), source2d->rgba()};
    from = &wrapped;
  } else if (sourceRt) {
    auto it = textures_.find(sourceRt->backendId);
    if (it != textures_.end()) from = &it->second;
  }
  if (!from || from == to) return;
  if (from->width == to->width && from->height == to->height) {
    std::copy(from->rgba.begin(), from->rgba.end(), to->rgba.begin());
    return;
  }
  // Nearest-texel scaling to the destination's size.
  std::vector<size_t> column(static_cast<size_t>(to->width));
  for (int x = 0; x < to->width; ++x)
    column[static_cast<size_t>(x)] = static_cast<size_t>(x * from->width / to->width) * 4;
  for (int y = 0; y < to->height; ++y) {
    const uint8_t* row =
        &from->rgba[static_cast<size_t>((y * from->height / to->height) * from->width) * 4];
    uint8_t* out = &to->rgba[static_cast<size_t>(y * to->width) * 4];
    for (int x = 0; x < to->width; ++x)
      std::copy_n(row + column[static_cast<size_t>(x)], 4, out + x * 4);
  }
}

void HeadlessBackend::CopyRect(RenderTexture& source, RenderTexture& destination, int x, int y,
                               int width, int height) {
  auto from = textures_.find(source.backendId), to = textures_.find(destination.backendId);
  if (from == textures_.end() || to == textures_.end() || from == to) return;
  const Pixels& a = from->second;
  Pixels& b = to->second;
  if (a.width != b.width || a.height != b.height) return;
  const int x0 = std::max(x, 0), x1 = std::min(x + width, a.width);
  for (int row = std::max(y, 0); row < std::min(y + height, a.height) && x0 < x1; ++row) {
    const size_t at = static_cast<size_t>(row * a.width + x0) * 4;
    std::copy_n(&a.rgba[at], static_cast<size_t>(x1 - x0) * 4, &b.rgba[at]);
  }
}

bool HeadlessBackend::ReadPixels(int x0, int y0, Texture2D& out) {
  const Pixels* p = Current();
  if (!p || p->width == 0) return false;
  auto& rgba = out.mutableRgba();
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) {
      const int sx = x0 + x, sy = y0 + y;
      if (sx < 0 || sy < 0 || sx >= p->width || sy >= p->height) continue;
      std::copy_n(&p->rgba[static_cast<size_t>(sy * p->width + sx) * 4], 4,
                  &rgba[static_cast<size_t>(y * out.width() + x) * 4]);
    }
  return true;
}

bool HeadlessBackend::CreateRenderTexture(RenderTexture& texture) {
  const uint32_t id = nextId_++;
  const int faces = texture.dimension == RenderTexture::Dimension::Cube ? 6 : 1;
  textures_[id] = {
      texture.width(), texture.height(),
      std::vector<uint8_t>(static_cast<size_t>(texture.width() * texture.height() * faces) * 4)};
  owners_[id] = &texture;
  texture.backendId = id;
  return true;
}

void HeadlessBackend::ReleaseRenderTexture(RenderTexture& texture) {
  textures_.erase(texture.backendId);
  owners_.erase(texture.backendId);
  if (target_.texture == &texture) target_ = {};
}

}  // namespace platform
