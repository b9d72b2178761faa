/*
 * Converts colours between bytes and floats, channel by channel.
 */
#include "painting/color_extension.h"

#include <cstdint>

namespace spindle {
namespace {

uint8_t ToByte(float channel) {
  // Going through int64_t lets a channel of 1.5 wrap: 382 keeps its low 8 bits, 126.
  return static_cast<uint8_t>(static_cast<int64_t>(channel * 255.0f) & 0xff);
}

}  // namespace

platform::Color ColorExtension::ToColor4F(Color4B color) {
  return {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
}

Color4B ColorExtension::ToColor4B(platform::Color color) {
  return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

}  // namespace spindle
