#pragma once

#include <cstdint>

namespace spindle {

// A colour as four bytes, red, green, blue, alpha.
struct Color4B {
  uint8_t r = 0, g = 0, b = 0, a = 0;

  Color4B() = default;
  Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  bool operator==(const Color4B&) const = default;
};

}  // namespace spindle
