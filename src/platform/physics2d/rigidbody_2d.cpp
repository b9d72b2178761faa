/*
 * Gives a body's pose and velocity one interface whether or not it is simulated. While state_ is
 * set, reads come from the Box2D body; otherwise they come from the transform and the stored
 * velocities. Enabling and disabling pass the component to the world, which sets and clears
 * state_. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics2d/rigidbody_2d.h"

#include <glm/trigonometric.hpp>

#include "platform/engine.h"
#include "platform/physics2d/physics_world_2d.h"
#include "platform/physics2d/world_state_2d.h"
#include "platform/scene/game_object.h"

namespace platform {

using physics2d_detail::ToB2;
using physics2d_detail::ToGlm;

// Reads velocities through the accessors, because the stored fields can be out of date while the
// other body is simulated. state_ stays null, so the copy joins the world only through its own
// OnEnable.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType(other.bodyType),
      gravityScale(other.gravityScale),
      mass(other.mass),
      freezeRotation(other.freezeRotation),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

void Rigidbody2D::OnEnable() {
  engine().physics2d().Add(*this);
}

void Rigidbody2D::OnDisable() {
  engine().physics2d().Remove(*this);
}

glm::vec2 Rigidbody2D::position() const {
  // A direct move of the object shows up here only once the next step has passed it to the body.
  if (state_) return ToGlm(state_->body->GetPosition());
  return physics2d_detail::ReadPose(transform()).position;
}

void Rigidbody2D::SetPosition(glm::vec2 position) {
  // Read first so that the write below keeps the object's current rotation.
  physics2d_detail::Pose2D pose = physics2d_detail::ReadPose(transform());
  pose.position = position;
  const physics2d_detail::Pose2D written = physics2d_detail::WritePose(transform(), pose);
  if (!state_) return;
  state_->body->SetTransform(ToB2(position), state_->body->GetAngle());
  // Records what WritePose returned, not the requested value; the angle is left alone because the
  // body keeps its own.
  state_->synced.position = written.position;
}

float Rigidbody2D::rotation() const {
  const float radians =
      state_ ? state_->body->GetAngle() : physics2d_detail::ReadPose(transform()).angle;
  return glm::degrees(radians);
}

void Rigidbody2D::SetRotation(float degrees) {
  physics2d_detail::Pose2D pose = physics2d_detail::ReadPose(transform());
  pose.angle = glm::radians(degrees);
  const physics2d_detail::Pose2D written = physics2d_detail::WritePose(transform(), pose);
  if (!state_) return;
  state_->body->SetTransform(state_->body->GetPosition(), pose.angle);
  state_->synced.angle = written.angle;
}

glm::vec2 Rigidbody2D::velocity() const {
  return state_ ? ToGlm(state_->body->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
  // Stored even while simulated, though Remove later overwrites it with the body's live velocity.
  velocity_ = velocity;
  if (state_) state_->body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
  return state_ ? glm::degrees(state_->body->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (state_) state_->body->SetAngularVelocity(glm::radians(degreesPerSecond));
}

}  // namespace platform
