/*
 * Keeps a render texture on one graphics device at a time, creating it there on demand and
 * releasing it through Graphics.
 */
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
  Release();
}

bool RenderTexture::Create(RenderBackend& device) {
  if (backend == &device) return true;
  assert((dimension != Dimension::Cube || width_ == height_) && "cube faces are square");
  // Runs before the new creation because the object has room for one device handle only, which the
  // new one would overwrite.
  Release();
  if (!device.CreateRenderTexture(*this)) return false;
  backend = &device;
  return true;
}

void RenderTexture::Release() {
  if (backend) Graphics::ForgetRenderTexture(*this);
}

}  // namespace platform
