/*
 * Moves a free body with semi-implicit Euler steps. Continuous forces and torques gather as
 * accelerations until the next Integrate, while impulses and velocity changes alter the velocities
 * at once. Integrate turns the gathered sums and gravity into velocity, damps it, caps the spin
 * and then moves the transform at the new velocity. The body takes part in steps while the
 * component is in the physics world's list.
 */
#include "platform/physics3d/rigidbody_3d.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/physics3d/physics_world_3d.h"
#include "platform/scene/game_object.h"

namespace platform {

// The pending accelerations are left out: a copy made between AddForce and the next step keeps the
// velocities but not the waiting push.
Rigidbody3D::Rigidbody3D(const Rigidbody3D& other)
    : Component(other),
      mass(other.mass),
      drag(other.drag),
      angularDrag(other.angularDrag),
      maxAngularVelocity(other.maxAngularVelocity),
      useGravity(other.useGravity),
      inertiaTensor(other.inertiaTensor),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_) {}

void Rigidbody3D::OnEnable() {
  engine().physics3d().Add(*this);
}

void Rigidbody3D::OnDisable() {
  engine().physics3d().Remove(*this);
}

void Rigidbody3D::AddForce(glm::vec3 force, ForceMode mode) {
  // A mass of zero or less gives 0 here, so kForce and kImpulse do nothing, while the two modes
  // that ignore mass still act.
  const float inverseMass = mass > 0 ? 1.0f / mass : 0.0f;
  switch (mode) {
    case ForceMode::kForce:
      pendingAcceleration_ += force * inverseMass;
      break;
    case ForceMode::kAcceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::kImpulse:
      velocity_ += force * inverseMass;
      break;
    case ForceMode::kVelocityChange:
      velocity_ += force;
      break;
  }
}

void Rigidbody3D::AddTorque(glm::vec3 torque, ForceMode mode) {
  // Through the inertia tensor in the body's axes: world → body, divide, body → world.
  const glm::quat r = transform().rotation();
  glm::vec3 local = glm::inverse(r) * torque;
  if (mode == ForceMode::kForce || mode == ForceMode::kImpulse) {
    // An axis without positive inertia gets no spin, which also avoids a division by zero.
    for (int i = 0; i < 3; ++i) local[i] = inertiaTensor[i] > 0 ? local[i] / inertiaTensor[i] : 0;
  }
  const glm::vec3 world = r * local;
  if (mode == ForceMode::kForce || mode == ForceMode::kAcceleration) {
    pendingAngularAcceleration_ += world;
  } else {
    angularVelocity_ += world;
  }
}

void Rigidbody3D::AddRelativeForce(glm::vec3 force, ForceMode mode) {
  AddForce(transform().rotation() * force, mode);
}

void Rigidbody3D::AddRelativeTorque(glm::vec3 torque, ForceMode mode) {
  AddTorque(transform().rotation() * torque, mode);
}

void Rigidbody3D::Integrate(float seconds, glm::vec3 gravity) {
  glm::vec3 acceleration = pendingAcceleration_;
  if (useGravity) acceleration += gravity;
  velocity_ += acceleration * seconds;
  // Dividing by 1 + drag × dt, instead of multiplying by 1 - drag × dt, keeps a large drag from
  // reversing the motion: drag 2 at 0.02 s gives 1 / 1.04, about 0.96.
  velocity_ *= 1.0f / (1.0f + drag * seconds);
  angularVelocity_ += pendingAngularAcceleration_ * seconds;
  angularVelocity_ *= 1.0f / (1.0f + angularDrag * seconds);
  const float spin = glm::length(angularVelocity_);
  // Scales the whole vector, so the axis stays the same: 20 radians per second about z becomes 7
  // with the default cap.
  if (spin > maxAngularVelocity && spin > 0) angularVelocity_ *= maxAngularVelocity / spin;
  // A gathered push lasts one step; a steady one has to be added again before each step.
  pendingAcceleration_ = glm::vec3(0.0f);
  pendingAngularAcceleration_ = glm::vec3(0.0f);

  Transform& t = transform();
  t.SetPosition(t.position() + velocity_ * seconds);
  const float angle = glm::length(angularVelocity_) * seconds;
  // Without spin there is no axis, and the division by the length below would give NaN.
  if (angle > 0) {
    const glm::quat turn = glm::angleAxis(angle, angularVelocity_ / glm::length(angularVelocity_));
    // The turn goes on the left because the angular velocity is in world axes; normalizing stops
    // rounding errors from building up over many steps.
    t.SetRotation(glm::normalize(turn * t.rotation()));
  }
}

}  // namespace platform
