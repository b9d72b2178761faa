/*
 * Folds the blank's size and each pattern's name and profile, in order, into one 64-bit hash
 * written as 16 hex digits.
 */
#include "scenes/replay/content_version.h"

#include <cstdint>
#include <fmt/format.h>

namespace spindle {

std::string ContentVersion(const GameContent& content) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  auto bytes = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  auto number = [&bytes](float f) { bytes(&f, sizeof f); };
  number(content.blank.width);
  number(content.blank.height);
  for (const PatternOutline& pattern : content.patterns) {
    // The extra byte is the string's terminating zero, which marks where the name ends and the
    // profile's numbers begin.
    bytes(pattern.name.data(), pattern.name.size() + 1);
    for (const glm::vec2& p : pattern.profile) {
      number(p.x);
      number(p.y);
    }
    number(-1);  // between patterns
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace spindle
