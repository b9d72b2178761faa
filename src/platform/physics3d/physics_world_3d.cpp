#include "platform/physics3d/physics_world_3d.h"

#include <algorithm>

#include "platform/physics3d/rigidbody_3d.h"

namespace platform {

PhysicsWorld3D::PhysicsWorld3D(Engine& engine) : engine_(engine) {
  engine.AddSystem(this);
}

PhysicsWorld3D::~PhysicsWorld3D() {
  engine_.RemoveSystem(this);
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
