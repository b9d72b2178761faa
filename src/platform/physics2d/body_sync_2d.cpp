// Bodies and transforms: creation, configuration, and the pose exchanged with the object.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics2d/world_state_2d.h"
#include "platform/scene/game_object.h"

namespace platform::physics2d_detail {

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::kDynamic:
      return b2_dynamicBody;
    case RigidbodyType2D::kKinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::kStatic:
      return b2_staticBody;
  }
  return b2_staticBody;
}

Pose2D ReadPose(const Transform& transform) {
  const glm::vec3 p = transform.position();
  const glm::vec3 x = transform.rotation() * glm::vec3(1, 0, 0);
  return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

Pose2D WritePose(Transform& transform, const Pose2D& pose) {
  const Pose2D before = ReadPose(transform);
  if (pose.position != before.position) {
    const float z = transform.position().z;
    transform.SetPosition({pose.position.x, pose.position.y, z});
  }
  if (pose.angle != before.angle) {
    // Turn about z by the difference, so that a tilt out of the plane survives.
    const glm::quat turn = glm::angleAxis(pose.angle - before.angle, glm::vec3(0, 0, 1));
    transform.SetRotation(glm::normalize(turn * transform.rotation()));
  }
  return ReadPose(transform);
}

std::unique_ptr<BodyState> CreateBody(b2World& world, Rigidbody2D* component, GameObject& object,
                                      RigidbodyType2D type) {
  auto state = std::make_unique<BodyState>();
  state->component = component;
  state->object = &object;
  state->synced = ReadPose(object.transform());
  state->type = type;
  b2BodyDef def;
  def.type = ToB2(type);
  def.position = ToB2(state->synced.position);
  def.angle = state->synced.angle;
  def.userData.pointer = reinterpret_cast<uintptr_t>(state.get());
  if (component) {
    def.gravityScale = state->gravityScale = component->gravityScale;
    def.fixedRotation = state->freezeRotation = component->freezeRotation;
    state->mass = component->mass;
  }
  state->body = world.CreateBody(&def);
  return state;
}

void ApplyConfiguration(BodyState& body) {
  const Rigidbody2D* c = body.component;
  if (!c) return;
  if (c->bodyType != body.type) {
    body.type = c->bodyType;
    body.body->SetType(ToB2(c->bodyType));
    body.massDirty = true;
  }
  if (c->gravityScale != body.gravityScale) {
    body.gravityScale = c->gravityScale;
    body.body->SetGravityScale(c->gravityScale);
  }
  if (c->freezeRotation != body.freezeRotation) {
    body.freezeRotation = c->freezeRotation;
    body.body->SetFixedRotation(c->freezeRotation);
    body.massDirty = true;
  }
  if (c->mass != body.mass) {
    body.mass = c->mass;
    body.massDirty = true;
  }
}

void FollowTransform(BodyState& body) {
  const Pose2D now = ReadPose(body.object->transform());
  if (now == body.synced) return;
  body.synced = now;
  body.body->SetTransform(ToB2(now.position), now.angle);
}

void WriteBackPose(BodyState& body) {
  if (body.body->GetType() == b2_staticBody) return;
  const Pose2D simulated{ToGlm(body.body->GetPosition()), body.body->GetAngle()};
  // Nothing moved: leave the transform (and its exact float values) alone.
  if (simulated == body.synced) return;
  // Remember the transform's own reading, which may round the pose a little differently, so
  // that the next FollowTransform sees no move and does not teleport the body.
  body.synced = WritePose(body.object->transform(), simulated);
}

void ApplyMass(BodyState& body) {
  body.massDirty = false;
  b2Body& b = *body.body;
  if (b.GetType() != b2_dynamicBody) return;
  b.ResetMassData();  // from the fixtures at density 1
  if (body.mass <= 0) return;
  b2MassData data;
  b.GetMassData(&data);
  if (data.mass > 0) {
    const float ratio = body.mass / data.mass;
    data.mass = body.mass;
    data.I *= ratio;
  } else {
    // No shape with area (an edge, or none): a unit disc's spread keeps rotation sane.
    data.mass = body.mass;
    data.I = 0.5f * body.mass + body.mass * b2Dot(data.center, data.center);
  }
  b.SetMassData(&data);
}

}  // namespace platform::physics2d_detail
