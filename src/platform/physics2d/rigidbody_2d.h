#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace platform {

namespace physics2d_detail {
struct BodyState;
}

enum class RigidbodyType2D {
  kDynamic,    // moved by velocity, gravity and contacts
  kKinematic,  // moved by velocity or directly; contacts do not push it
  kStatic,     // does not move in the simulation
};

// A 2D body in the x-y plane that carries the colliders on its object and below it. The
// body follows its object's world position and rotation about z: moving the object moves
// the body before the next physics step, and after each step the simulation's pose of a
// dynamic or kinematic body is written back to the object. Without a PhysicsWorld2D for the
// engine the body is inert (positions still go to the transform).
class Rigidbody2D final : public Component {
 public:
  Rigidbody2D() = default;
  // A copy has the configuration and the velocities, not the simulation state.
  Rigidbody2D(const Rigidbody2D& other);

  // Configuration, read again before every physics step.
  RigidbodyType2D bodyType = RigidbodyType2D::kDynamic;
  float gravityScale = 1;
  // Kilograms; the colliders' shapes spread it. Zero or less: the colliders' areas at a
  // density of 1.
  float mass = 1;
  bool freezeRotation = false;

  // World position. Setting it places the body there at once (no sweep, no velocity): its
  // contacts in the next physics step are those of the new place.
  glm::vec2 position() const;
  void SetPosition(glm::vec2 position);
  // The same direct placement, under the name the game's tools use.
  void MovePosition(glm::vec2 position) { SetPosition(position); }
  // Degrees about z, counter-clockwise.
  float rotation() const;
  void SetRotation(float degrees);

  glm::vec2 velocity() const;
  void SetVelocity(glm::vec2 velocity);
  // Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // True while the body is in a physics world.
  bool isSimulated() const { return state_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld2D;

  physics2d_detail::BodyState* state_ = nullptr;  // set by the world while simulated
  // The velocities while the body is not simulated; handed to the world when it joins.
  glm::vec2 velocity_{0.0f};
  float angularVelocity_ = 0;
};

}  // namespace platform
