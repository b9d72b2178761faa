#include "platform/render/render_texture.h"

#include <cassert>

#include "platform/render/graphics.h"

namespace platform {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : width_(width), height_(height), depthBits_(depthBits) {
  assert(width > 0 && height > 0 && "a render texture needs a size");
  assert((depthBits == 0 || depthBits == 16 || depthBits == 24 || depthBits == 32) &&
         "depth is 0, 16, 24 or 32 bits");
}

RenderTexture::~RenderTexture() {
  if (active() == this) SetActive(nullptr);
  Release();
}

bool RenderTexture::Create() {
  if (created_) return true;
  assert((dimension != Dimension::Cube || width_ == height_) && "cube faces are square");
  RenderBackend* backend = Graphics::backend();
  if (!backend) return false;
  created_ = backend->CreateRenderTexture(*this);
  return created_;
}

void RenderTexture::Release() {
  if (!created_) return;
  created_ = false;
  Graphics::ForgetRenderTexture(*this);
}

RenderTexture* RenderTexture::active() {
  return Graphics::activeTarget().texture;
}

void RenderTexture::SetActive(RenderTexture* texture) {
  if (texture) texture->Create();
  Graphics::SetActiveTarget({texture, 0});
}

}  // namespace platform
