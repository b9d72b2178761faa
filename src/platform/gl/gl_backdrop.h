#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gl/gl_programs.h"
#include "platform/render/color.h"
#include "platform/render/mesh.h"

namespace platform::gl {

// The screen's picture right after the first draw over a colour clear, kept with everything that
// made it: a frame whose backdrop (a full-screen gradient, say) draws exactly what the last one
// drew copies the picture back instead of shading every pixel again, which on a software
// rasteriser is a good part of a frame.
class GlBackdrop {
 public:
  GlBackdrop() = default;
  ~GlBackdrop();
  GlBackdrop(const GlBackdrop&) = delete;
  GlBackdrop& operator=(const GlBackdrop&) = delete;

  // The screen was cleared to `color`: its next draw may be a backdrop.
  void Cleared(Color color);
  // Something else drew into the screen (or changed how draws land): until its next clear, no
  // draw is a backdrop.
  void Disarm() { armed_ = false; }
  bool armed() const { return armed_; }

  // True for a draw whose pixels depend only on its own values: it covers what is under it and
  // reads no texture, whose contents could change without the draw's values changing.
  static bool Qualifies(const GlPass& pass, const Mesh& mesh);
  // Adds the draw's pass and arrays to the key after the clear's colour; its uniforms follow,
  // from whoever sets them.
  void AddDraw(const GlPass& pass, const Mesh& mesh, bool lod);
  // The bytes that decide a backdrop's pixels.
  std::vector<std::byte>& key() { return key_; }
  // Copies the kept picture onto `screen` (width x height) when it was made under the same key;
  // false, with nothing drawn, when the draw has to be made.
  bool Replay(uint32_t screen, int width, int height);
  // After the draw that Replay turned down: keeps what `screen` holds under the current key,
  // when the last frame's backdrop had the same key (one that changes every frame is not worth
  // a copy a frame).
  void Keep(uint32_t screen, int width, int height);

 private:
  bool armed_ = false, keep_ = false;
  std::vector<std::byte> key_, keptKey_, triedKey_;
  uint32_t texture_ = 0, fbo_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace platform::gl
