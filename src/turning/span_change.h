#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace spindle {

// Which stretch of a list a change replaced: the elements [first, first + removed) of the
// list before became [first, first + inserted) of the list after; those before `first` are
// the same, and so are those after, shifted by inserted − removed. The wood's polygon, its
// profile and the meshes made from it all follow a cut by one of these.
struct SpanChange {
  size_t first = 0;
  size_t removed = 0;
  size_t inserted = 0;

  bool operator==(const SpanChange&) const = default;
  bool empty() const { return removed == 0 && inserted == 0; }
  size_t oldEnd() const { return first + removed; }
  size_t newEnd() const { return first + inserted; }

  // The smallest change that turns `before` into `after`: their common head and tail are kept.
  template <typename T>
  static SpanChange Between(const std::vector<T>& before, const std::vector<T>& after) {
    const size_t shorter = std::min(before.size(), after.size());
    size_t head = 0;
    while (head < shorter && before[head] == after[head]) ++head;
    size_t tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
      ++tail;
    return {head, before.size() - tail - head, after.size() - tail - head};
  }

  // Makes room in `list` for the change: its `removed` elements at `first` become `inserted`
  // ones, those shared with the old stretch kept and any more default ones; those after shift.
  template <typename T>
  void Resize(std::vector<T>& list) const {
    const auto at = list.begin() + static_cast<std::ptrdiff_t>(first);
    if (inserted > removed)
      list.insert(at + static_cast<std::ptrdiff_t>(removed), inserted - removed, T());
    else
      list.erase(at + static_cast<std::ptrdiff_t>(inserted), at + static_cast<std::ptrdiff_t>(removed));
  }

  // Brings `list` from the state before the change to the one after, the new elements taken
  // from `after` (the whole list after the change).
  template <typename T>
  void Apply(std::vector<T>& list, const std::vector<T>& after) const {
    Resize(list);
    std::copy_n(after.begin() + static_cast<std::ptrdiff_t>(first), inserted,
                list.begin() + static_cast<std::ptrdiff_t>(first));
  }
};

}  // namespace spindle
