#include "platform/physics3d/physics_world_3d.h"

#include <algorithm>
#include <cassert>

#include "platform/physics3d/rigidbody_3d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

struct Registered {
  const Engine* engine;
  PhysicsWorld3D* world;
};
std::vector<Registered>& Registry() {
  static std::vector<Registered> registry;
  return registry;
}

}  // namespace

PhysicsWorld3D::PhysicsWorld3D(Engine& engine) : engine_(engine) {
  assert(!Of(engine) && "the engine already has a 3D physics world");
  Registry().push_back({&engine, this});
  engine.AddSystem(this);
}

PhysicsWorld3D::~PhysicsWorld3D() {
  engine_.RemoveSystem(this);
  std::erase_if(Registry(), [this](const Registered& r) { return r.world == this; });
}

PhysicsWorld3D* PhysicsWorld3D::Of(const Engine& engine) {
  for (const Registered& r : Registry())
    if (r.engine == &engine) return r.world;
  return nullptr;
}

void PhysicsWorld3D::Add(Rigidbody3D& body) {
  if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
}

void PhysicsWorld3D::Remove(Rigidbody3D& body) {
  std::erase(bodies_, &body);
}

void PhysicsWorld3D::PhysicsStep(float seconds) {
  // Integration calls no game code, so the list cannot change during the walk.
  for (Rigidbody3D* body : bodies_) body->Integrate(seconds, gravity);
}

}  // namespace platform
