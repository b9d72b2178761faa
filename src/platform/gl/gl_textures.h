#pragma once

#include <cstdint>

#include "platform/gl/gl_handle_pool.h"

namespace platform {
class RenderBackend;
class Texture2D;
}

namespace platform::gl {

// The device copies of CPU images (Texture2D), kept in step with their versions, and the
// one-texel textures that unset samplers read. GL names are plain uint32_t here so that the
// header stays free of GL.
class GlTextures {
 public:
  // `device` is the backend these textures belong to; images name it while they have a copy.
  explicit GlTextures(RenderBackend& device);
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // Uploads `texture` when it is new or changed, leaves it bound to GL_TEXTURE_2D on the
  // active unit and returns its GL name. A texture holding a stale handle gets a fresh copy.
  uint32_t Bind(const Texture2D& texture);
  // The GL name of a live handle; 0 (and an error in the log) for a stale one.
  uint32_t Find(uint32_t handle);
  // Frees the device copy of `texture` (it is going away).
  void Forget(const Texture2D& texture);

  uint32_t white() const { return white_; }
  uint32_t black() const { return black_; }
  uint32_t clear() const { return clear_; }
  uint32_t blackCube() const { return blackCube_; }

 private:
  struct Slot {
    const Texture2D* owner = nullptr;  // reset on the owner when the backend goes first
    uint32_t name = 0;
    int width = 0, height = 0;
  };

  RenderBackend& device_;
  GlHandlePool<Slot> slots_{"texture"};
  uint32_t white_ = 0, black_ = 0, clear_ = 0, blackCube_ = 0;
};

}  // namespace platform::gl
