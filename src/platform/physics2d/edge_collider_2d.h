#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/physics2d/collider_2d.h"

namespace platform {

// An open line through `points`. The physics shape welds points closer than 0.006 (after the
// object's scale) so that carved outlines with near-duplicate points stay valid, keeping to
// the last weld where the points did not change; points() keeps the list exactly as given.
// Changing the points while another collider overlaps the edge keeps the pair touching: no
// exit and enter.
//
// Solid colliders touch the edge from its right-hand side (walking from the first point to
// the last): the outside of a counter-clockwise outline. Triggers overlap it from both sides.
class EdgeCollider2D final : public Collider2D {
 public:
  EdgeCollider2D() = default;
  EdgeCollider2D(const EdgeCollider2D& other) = default;

  const std::vector<glm::vec2>& points() const { return points_; }
  int pointCount() const { return static_cast<int>(points_.size()); }
  // Replaces the line; the physics shape follows once before the next step, however often
  // this is called in between (only its chain pieces that hold a changed point are made anew).
  void SetPoints(std::span<const glm::vec2> points);
  // Replaces the `removed` points from `first` with `inserted`: the same as SetPoints with the
  // list so changed, at a cost that follows the change rather than the whole line. `first` and
  // `removed` are clamped to the list.
  void SplicePoints(size_t first, size_t removed, std::span<const glm::vec2> inserted);

 private:
  void GetShape(physics2d_detail::ShapeSource& out) const override;
  void ShapeBuilt() override;
  const char* typeName() const override { return "EdgeCollider2D"; }
  // Notes that the list's first `head` and last `tail` points are those it had before.
  void Changed(size_t head, size_t tail);

  std::vector<glm::vec2> points_;
  // What the physics shape was last built from: how many points, and how many of the first
  // and last are still the same (both all of them until a change). Until a build there is
  // nothing to keep to.
  bool built_ = false;
  size_t builtCount_ = 0;
  size_t sameHead_ = 0;
  size_t sameTail_ = 0;
};

}  // namespace platform
