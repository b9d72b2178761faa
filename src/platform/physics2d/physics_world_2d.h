#pragma once

#include <glm/vec2.hpp>
#include <memory>

#include "platform/engine.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
namespace physics2d_detail {
struct WorldState;
}

// The 2D simulation of one engine, made and owned by the engine (Engine::physics2d); its
// bodies and colliders join it when they are enabled and leave it when they are disabled.
//
// Each physics step: bodies and static colliders follow their objects' transforms, changed
// shapes are rebuilt, the simulation advances, dynamic and kinematic bodies write their pose
// back, and the contacts of the step are reported to the components (never from inside
// Box2D). Sleeping is off: the game's bodies are few and are moved directly.
class PhysicsWorld2D final : public EngineSystem {
 public:
  explicit PhysicsWorld2D(Engine& engine);
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;
  ~PhysicsWorld2D() override;

  glm::vec2 gravity() const;
  void SetGravity(glm::vec2 gravity);  // default (0, -9.81)

  void PhysicsStep(float seconds) override;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Event;

  void Add(Rigidbody2D& body);
  void Remove(Rigidbody2D& body);
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);
  void Dispatch(const Event& event);

  Engine& engine_;
  std::unique_ptr<physics2d_detail::WorldState> state_;
};

}  // namespace platform
