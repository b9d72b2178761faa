#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <glm/vec2.hpp>

namespace spindle {

// Which stretch of a profile a change replaced: the new points [first, newEnd) stand where the
// old points [first, oldEnd) stood; the points before `first` and after the ends are the same
// on both sides (the ones after shifted by newEnd − oldEnd).
struct ProfileChange {
  int first = 0;
  int oldEnd = 0;
  int newEnd = 0;

  bool empty() const { return first == oldEnd && first == newEnd; }

  // The smallest change that turns `before` into `after`: their common head and tail are kept.
  static ProfileChange Between(const std::vector<glm::vec2>& before,
                               const std::vector<glm::vec2>& after) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
      ++tail;
    return {static_cast<int>(head), static_cast<int>(before.size() - tail),
            static_cast<int>(after.size() - tail)};
  }
};

}  // namespace spindle
