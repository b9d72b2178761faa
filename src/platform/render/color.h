#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform {

// A colour with red, green, blue and alpha in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A channel as a byte: clamped to 0..1 and rounded.
inline uint8_t ChannelByte(float v) {
  return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

inline std::array<uint8_t, 4> ColorBytes(Color c) {
  return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}

// Fills RGBA8 pixels with one colour's bytes, copied in doubling blocks, so a whole screen
// fills at the speed of memcpy.
inline void FillPixels(std::vector<uint8_t>& rgba, const std::array<uint8_t, 4>& bytes) {
  if (rgba.size() < 4) return;
  if (std::all_of(bytes.begin(), bytes.end(), [&](uint8_t v) { return v == bytes[0]; })) {
    std::fill(rgba.begin(), rgba.end(), bytes[0]);
    return;
  }
  std::memcpy(rgba.data(), bytes.data(), 4);
  for (size_t done = 4; done < rgba.size(); done *= 2)
    std::memcpy(rgba.data() + done, rgba.data(), std::min(done, rgba.size() - done));
}

inline void FillPixels(std::vector<uint8_t>& rgba, Color c) {
  FillPixels(rgba, ColorBytes(c));
}

}  // namespace platform
