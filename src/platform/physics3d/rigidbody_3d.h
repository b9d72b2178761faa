#pragma once

#include <glm/glm.hpp>

#include "platform/scene/component.h"

namespace platform {

enum class ForceMode {
  kForce,           // newtons, acting for the next physics step (a continuous push)
  kAcceleration,    // like kForce, ignoring the mass
  kImpulse,         // newton seconds, applied at once
  kVelocityChange,  // like kImpulse, ignoring the mass
};

// A free 3D body: no collisions, integrated in each physics step by the engine's
// PhysicsWorld3D, which writes its object's world position and rotation. Pieces cut off the
// lathe use it: with the defaults, a torque of 1000 about the lathe axis for one step spins a
// piece at the 7 radians per second cap (about 400 degrees per second), a sideways force of
// 100 sends it off at 2 units per second, and a steady push of 40 makes it drift away from
// the camera ever faster.
class Rigidbody3D final : public Component {
 public:
  Rigidbody3D() = default;
  Rigidbody3D(const Rigidbody3D& other);

  float mass = 1;
  // Per second: the share of speed lost is about drag × dt per step.
  float drag = 0;
  float angularDrag = 0.05f;
  // Radians per second; spin beyond this is cut back.
  float maxAngularVelocity = 7;
  bool useGravity = true;
  // The diagonal of the inertia tensor in the body's own axes (mass already included).
  glm::vec3 inertiaTensor{1.0f};

  glm::vec3 velocity() const { return velocity_; }
  void SetVelocity(glm::vec3 velocity) { velocity_ = velocity; }
  // World axes, radians per second.
  glm::vec3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(glm::vec3 radiansPerSecond) { angularVelocity_ = radiansPerSecond; }

  // World axes.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::kForce);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::kForce);
  // The object's own axes (at the rotation it has now).
  void AddRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::kForce);
  void AddRelativeTorque(glm::vec3 torque, ForceMode mode = ForceMode::kForce);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld3D;
  void Integrate(float seconds, glm::vec3 gravity);

  glm::vec3 velocity_{0.0f};
  glm::vec3 angularVelocity_{0.0f};
  // Continuous forces and torques gathered since the last step (world axes, mass applied).
  glm::vec3 pendingAcceleration_{0.0f};
  glm::vec3 pendingAngularAcceleration_{0.0f};
};

}  // namespace platform
