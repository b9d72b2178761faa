#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine.h"

namespace platform {

class Rigidbody3D;

// Integrates the engine's Rigidbody3D components in each physics step, after the FixedUpdate
// calls (so forces added there act in the same step). Made and owned by the engine
// (Engine::physics3d); bodies join it when they are enabled and leave it when disabled.
class PhysicsWorld3D final : public EngineSystem {
 public:
  explicit PhysicsWorld3D(Engine& engine);
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;
  ~PhysicsWorld3D() override;

  glm::vec3 gravity{0.0f, -9.81f, 0.0f};

  void PhysicsStep(float seconds) override;

 private:
  friend class Rigidbody3D;
  void Add(Rigidbody3D& body);
  void Remove(Rigidbody3D& body);

  Engine& engine_;
  std::vector<Rigidbody3D*> bodies_;  // in joining order
};

}  // namespace platform
