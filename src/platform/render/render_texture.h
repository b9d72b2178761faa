#pragma once

#include <cstdint>

#include "platform/render/texture2d.h"

namespace platform {

// An RGBA8 image on a graphics device that cameras and immediate drawing render into, and
// that materials sample. Created on a device by Create (or on first use there), freed by
// Release or destruction. A cube render texture has six square faces in the order +X, -X, +Y, -Y,
// +Z, -Z.
class RenderTexture {
 public:
  enum class Dimension { Tex2D, Cube };

  // `depthBits` is 0 (no depth buffer), 16, 24 or 32 (kept as 24 bits).
  RenderTexture(int width, int height, int depthBits = 0);
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;
  ~RenderTexture();

  int width() const { return width_; }
  int height() const { return height_; }
  int depth() const { return depthBits_; }

  // Settings read at Create; change them before creating.
  Texture2D::Wrap wrapMode = Texture2D::Wrap::Clamp;
  Texture2D::Filter filterMode = Texture2D::Filter::Bilinear;
  Dimension dimension = Dimension::Tex2D;
  std::string name;

  // Makes the device texture on `device` (leaving any other device it was on); true when it
  // exists afterwards. Creating twice is harmless.
  bool Create(RenderBackend& device);
  void Release();
  bool IsCreated() const { return backend != nullptr; }

  // Owned by the drawing backend: the one holding the device texture, and its handle.
  mutable RenderBackend* backend = nullptr;
  mutable uint32_t backendId = 0;

 private:
  int width_, height_, depthBits_;
};

}  // namespace platform
