#pragma once

#include <cstdint>
#include <limits>

namespace spindle {

// a + b, held at the limits of int32_t instead of wrapping (stored counts and money meet them
// in a damaged or tampered record).
inline int32_t SaturatingAdd(int32_t a, int32_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

}  // namespace spindle
