#pragma once

// Private to src/platform/physics2d: what the world keeps for each body and collider, and the
// helpers its parts share. The only header of the folder that includes Box2D.

#include <box2d/box2d.h>

#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics2d/collision_2d.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/physics2d/shape_geometry_2d.h"

namespace platform {

class Collider2D;
class GameObject;
class Transform;

namespace physics2d_detail {

inline b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}
inline glm::vec2 ToGlm(b2Vec2 v) {
  return {v.x, v.y};
}
b2BodyType ToB2(RigidbodyType2D type);

// A 2D pose read from a transform: world x, y and the angle about z in radians.
struct Pose2D {
  glm::vec2 position{0.0f};
  float angle = 0;
  bool operator==(const Pose2D&) const = default;
};
Pose2D ReadPose(const Transform& transform);
// Writes a body's pose to the transform, keeping its z and any tilt out of the plane; returns
// the pose as the transform now reads it (which is what the next comparison must see).
Pose2D WritePose(Transform& transform, const Pose2D& pose);

struct BodyState {
  Rigidbody2D* component = nullptr;  // null: the static body of a collider without a body
  GameObject* object = nullptr;      // whose transform the body follows
  b2Body* body = nullptr;
  Pose2D synced;  // the transform's pose when the body and the transform last agreed
  // The component's configuration as last applied.
  RigidbodyType2D type = RigidbodyType2D::kStatic;
  float gravityScale = 1;
  float mass = 1;
  bool freezeRotation = false;
  bool massDirty = true;  // fixtures or mass changed: the mass data must be set again
};

// A collider's shape before it becomes fixtures, in its object's local frame: a convex
// outline's points, or a chain's points where the collider keeps them, `offset` still to add,
// with what changed since they were last built when that is known.
struct ShapeSource {
  enum class Kind { kConvex, kChain };
  Kind kind = Kind::kConvex;
  std::vector<glm::vec2> points;
  std::span<const glm::vec2> chain;
  glm::vec2 offset{0.0f};
  std::optional<PointsEdit> edit;
};

struct ColliderState {
  uint64_t id = 0;  // creation order: pairs are ordered and reported by it
  Collider2D* component = nullptr;
  BodyState* body = nullptr;  // carries the fixtures: a Rigidbody2D's or ownStatic
  std::unique_ptr<BodyState> ownStatic;
  std::vector<b2Fixture*> fixtures;
  // An edge's points welded in the body's frame as last built, and where each of its chain
  // pieces (one per fixture, in order) starts.
  ChainWeld chain;
  std::vector<size_t> chainStarts;
  // What the fixtures were built from, to see when they must be built again.
  glm::mat4 builtToBody{0.0f};
  bool builtTrigger = false;
  glm::vec2 builtOffset{0.0f};
  float builtFriction = 0;
  bool shapeDirty = true;
};

inline ColliderState* StateOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderState*>(fixture->GetUserData().pointer);
}

// The index along its edge of a chain piece's first segment (0 for any other fixture).
inline int FirstSegmentOf(const ColliderState& state, const b2Fixture* fixture) {
  for (size_t k = 0; k < state.chainStarts.size(); ++k)
    if (state.fixtures[k] == fixture) return static_cast<int>(state.chainStarts[k]);
  return 0;
}

// A pair of colliders, the one made first in `first`.
struct PairKey {
  uint64_t first = 0;
  uint64_t second = 0;
  auto operator<=>(const PairKey&) const = default;
};

struct TouchContact {
  ContactPoint2D point;  // normal from `second` toward `first`
  int childA = 0;        // segment indices, to list an edge's points in its order
  int childB = 0;
};

struct Touching {
  ColliderState* first = nullptr;
  ColliderState* second = nullptr;
  bool trigger = false;
  std::vector<TouchContact> contacts;
};
using TouchingMap = std::map<PairKey, Touching>;

inline PairKey KeyOf(const ColliderState& a, const ColliderState& b) {
  return a.id < b.id ? PairKey{a.id, b.id} : PairKey{b.id, a.id};
}

struct WorldState {
  b2World world{b2Vec2(0.0f, -9.81f)};
  std::vector<std::unique_ptr<BodyState>> bodies;  // Rigidbody2D bodies, in joining order
  std::vector<std::unique_ptr<ColliderState>> colliders;
  uint64_t nextColliderId = 1;
  bool resolveAll = false;  // a body joined or left: colliders may belong to another body now
  TouchingMap touching;     // pairs touching after the last step
  ShapeSource scratchSource;
};

// Body side (body_sync_2d.cpp).
std::unique_ptr<BodyState> CreateBody(b2World& world, Rigidbody2D* component, GameObject& object,
                                      RigidbodyType2D type);
void ApplyConfiguration(BodyState& body);
// Teleports the body when its object was moved since they last agreed.
void FollowTransform(BodyState& body);
// Writes a moving body's pose back to its object after the step.
void WriteBackPose(BodyState& body);
void ApplyMass(BodyState& body);

// Fixture side (fixture_builder_2d.cpp). Returns false (and logs) for a rejected outline.
bool BuildFixtures(ColliderState& collider, const ShapeSource& source, const char* typeName);
void DestroyFixtures(ColliderState& collider);

// Contact side (contact_gather_2d.cpp): the pairs touching after a step.
void GatherTouching(WorldState& world, TouchingMap& out);

}  // namespace physics2d_detail
}  // namespace platform
