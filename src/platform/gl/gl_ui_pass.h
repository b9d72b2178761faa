#pragma once

#include <cstdint>

#include "platform/gl/ui_batches.h"

namespace platform {
struct UiDrawList;
}

namespace platform::gl {

class GlTextures;

// Draws the user interface's lists: one shader, vertex and index buffers streamed anew for
// every list, and as few draws as keep the picture (a software rasteriser pays for each).
class GlUiPass {
 public:
  GlUiPass() = default;
  ~GlUiPass();
  GlUiPass(const GlUiPass&) = delete;
  GlUiPass& operator=(const GlUiPass&) = delete;

  // False (with the reason in the log) when the shader does not build.
  bool Init();
  // Draws `list` over the bound framebuffer of `width` x `height` pixels.
  void Draw(const UiDrawList& list, int width, int height, GlTextures& textures);

 private:
  uint32_t program_ = 0, vao_ = 0, vbo_ = 0, ebo_ = 0;
  int32_t screen_ = -1, texture_ = -1;  // uniform locations
  UiBatches batches_;                   // kept for its capacity
};

}  // namespace platform::gl
