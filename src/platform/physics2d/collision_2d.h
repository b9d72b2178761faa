#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace platform {

class Collider2D;
class Rigidbody2D;

// A point where two solid colliders touch, in world coordinates.
struct ContactPoint2D {
  glm::vec2 point{0.0f};
  // Unit vector from the other collider toward the collider receiving the call.
  glm::vec2 normal{0.0f};
  // Distance between the two surfaces here; negative while they overlap.
  float separation = 0;
};

// What a collision hook receives. The pointers are valid during the call only.
struct Collision2D {
  Collider2D* collider = nullptr;     // the other collider
  Rigidbody2D* rigidbody = nullptr;   // the other collider's body; null when it is static
  Collider2D* ownCollider = nullptr;  // the collider of the object receiving the call
  Rigidbody2D* ownRigidbody = nullptr;
  // Up to two points per touching pair of shapes, over every touching shape of the pair
  // (an edge collider touches with each of its segments), in the edge's point order.
  // Empty on exit.
  std::vector<ContactPoint2D> contacts;
};

}  // namespace platform
