#include "platform/physics2d/edge_collider_2d.h"

#include <algorithm>

#include "platform/physics2d/world_state_2d.h"

namespace platform {

void EdgeCollider2D::SetPoints(std::span<const glm::vec2> points) {
  // Before the first build there is nothing to keep to: no need to compare.
  const physics2d_detail::PointsEdit edit =
      built_ ? physics2d_detail::EditBetween(points_, points) : physics2d_detail::PointsEdit{};
  points_.assign(points.begin(), points.end());  // reuses the list's storage
  Changed(edit.head, edit.tail);
}

void EdgeCollider2D::SplicePoints(size_t first, size_t removed,
                                  std::span<const glm::vec2> inserted) {
  const size_t oldCount = points_.size();
  first = std::min(first, oldCount);
  removed = std::min(removed, oldCount - first);
  physics2d_detail::Splice(points_, first, removed, inserted);
  Changed(first, oldCount - first - removed);
}

void EdgeCollider2D::Changed(size_t head, size_t tail) {
  if (built_) {
    // Edits since the build add up: the head and tail that both kept.
    sameHead_ = std::min(sameHead_, head);
    sameTail_ = std::min(sameTail_, tail);
  }
  MarkShapeChanged();
}

void EdgeCollider2D::GetShape(physics2d_detail::ShapeSource& out) const {
  out.kind = physics2d_detail::ShapeSource::Kind::kChain;
  out.chain = points_;
  out.offset = offset;
  if (!built_) return;
  // Unchanged, both cover the whole list.
  const size_t tail = std::min(sameTail_, std::min(builtCount_, points_.size()) - sameHead_);
  out.edit = physics2d_detail::PointsEdit{sameHead_, tail, builtCount_};
}

void EdgeCollider2D::ShapeBuilt() {
  built_ = true;
  builtCount_ = sameHead_ = sameTail_ = points_.size();
}

}  // namespace platform
