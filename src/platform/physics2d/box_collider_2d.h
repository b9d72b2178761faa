#pragma once

#include "platform/physics2d/collider_2d.h"

namespace platform {

// An axis-aligned rectangle of `size` centred on the collider's offset.
class BoxCollider2D final : public Collider2D {
 public:
  BoxCollider2D() = default;
  BoxCollider2D(const BoxCollider2D& other) : Collider2D(other), size(other.size) {}

  // Configuration, read again before every physics step.
  glm::vec2 size{1.0f, 1.0f};

 private:
  void GetShape(physics2d_detail::ShapeSource& out) const override;
  bool ShapeFieldsChanged() const override { return size != builtSize_; }
  const char* typeName() const override { return "BoxCollider2D"; }

  mutable glm::vec2 builtSize_{-1.0f};  // the size of the shape the world last built
};

}  // namespace platform
