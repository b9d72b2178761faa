#pragma once

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace platform {

// An axis-aligned rectangle: its bottom-left corner and its size (canvas units or pixels,
// y up, as everything in the user interface).
struct UiRect {
  glm::vec2 min{0.0f};
  glm::vec2 size{0.0f};

  glm::vec2 max() const { return min + size; }
  glm::vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside on the low side only, so two rects that share an edge never both
  // catch the same point.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
  }
  // The overlap of two rects; an empty overlap has a zero size.
  UiRect Intersect(const UiRect& o) const {
    const glm::vec2 lo = glm::max(min, o.min);
    const glm::vec2 hi = glm::min(max(), o.max());
    return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
  }
  bool operator==(const UiRect&) const = default;
};

// A scale and an offset per axis: how a rect transform's own units map to canvas units (the
// local scales of its ancestors and its own, applied about their pivots).
struct UiAffine {
  glm::vec2 offset{0.0f};
  glm::vec2 scale{1.0f};

  glm::vec2 Apply(glm::vec2 p) const { return offset + p * scale; }
  glm::vec2 Inverse(glm::vec2 p) const {
    return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0,
            scale.y != 0 ? (p.y - offset.y) / scale.y : 0};
  }
  UiRect Apply(const UiRect& r) const {
    const glm::vec2 a = Apply(r.min), b = Apply(r.max());
    return {glm::min(a, b), glm::abs(b - a)};
  }
  // This mapping after `inner`.
  UiAffine Then(const UiAffine& inner) const { return {Apply(inner.offset), scale * inner.scale}; }
};

}  // namespace platform
