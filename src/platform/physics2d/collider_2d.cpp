/*
 * Enters a collider into the physics world when enabled and takes it out when disabled; in
 * between, queries and change marks go through the state the world attaches to it.
 */
#include "platform/physics2d/collider_2d.h"

#include "platform/engine.h"
#include "platform/physics2d/physics_world_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/physics2d/world_state_2d.h"
#include "platform/scene/game_object.h"

namespace platform {

// state_ is left out, so a copy does not share the original's simulation state.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      isTrigger(other.isTrigger),
      offset(other.offset),
      friction(other.friction) {}

void Collider2D::OnEnable() {
  engine().physics2d().Add(*this);
}

void Collider2D::OnDisable() {
  engine().physics2d().Remove(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // While simulated, the answer is the body in use, even if the hierarchy has changed since.
  if (state_ && state_->body) return state_->body->component;
  // Not simulated (yet): the body it would join.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* body = t->gameObject().GetComponent<Rigidbody2D>()) return body;
  return nullptr;
}

bool Collider2D::hasShape() const {
  return state_ && !state_->fixtures.empty();
}

void Collider2D::MarkShapeChanged() {
  if (state_) state_->shapeDirty = true;
}

}  // namespace platform
