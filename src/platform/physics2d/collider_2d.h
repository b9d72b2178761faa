#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace platform {

class Rigidbody2D;
namespace physics2d_detail {
struct ColliderState;
struct ShapeSource;
}  // namespace physics2d_detail

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
// an ancestor; without one it is static and follows its own object's transform. Its shape is
// in the object's local frame (the object's scale applies), shifted by `offset`.
//
// Contacts arrive after each physics step on every live component of the collider's object
// (and of its body's object, when that is another one): OnTriggerEnter2D / Stay / Exit when
// either collider is a trigger, OnCollisionEnter2D / Stay / Exit otherwise. Enter comes in the
// step the pair starts touching, Stay once in each later step while it touches, Exit in the
// step it stops, or at once when a collider of the pair is disabled, deactivated or destroyed.
// A pair needs at least one collider on a body that is not static. Triggers overlap from
// either side of an edge; solid edges are solid on one side only (see EdgeCollider2D).
class Collider2D : public Component {
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& other);

  // Configuration, read again before every physics step.
  bool isTrigger = false;
  glm::vec2 offset{0.0f};
  // Friction with other solid colliders (the geometric mean of the two is used). 0 lets a
  // body driven against the wood slide along it.
  float friction = 0;

  // The body carrying this collider; null when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // True when the physics world has built a shape for the current points (false while none
  // is built yet, for a rejected outline and for an edge shorter than the weld distance).
  bool hasShape() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

  // Asks the world to rebuild the physics shape before the next step.
  void MarkShapeChanged();

 private:
  friend class PhysicsWorld2D;

  // The shape in the object's local frame, offset included.
  virtual void GetShape(physics2d_detail::ShapeSource& out) const = 0;
  // Called once the world has built the physics shape from what GetShape gave.
  virtual void ShapeBuilt() {}
  // True when a configuration field of the subclass differs from the last built shape.
  virtual bool ShapeFieldsChanged() const { return false; }
  virtual const char* typeName() const = 0;

  physics2d_detail::ColliderState* state_ = nullptr;  // set by the world while simulated
};

}  // namespace platform
