// Free 3D bodies: the pieces that fall away from the lathe.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics3d/physics_world_3d.h"
#include "platform/physics3d/rigidbody_3d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace {

using platform::ForceMode;

// What the wood does with a cut-off piece: one spin about its own x axis (the lathe axis) and
// one sideways push at the cut, then a push away from the camera in every frame.
class FallingPiece : public platform::Component {
 public:
  float direction = 1;

 protected:
  void Start() override {
    auto* body = gameObject().GetComponent<platform::Rigidbody3D>();
    body->AddRelativeTorque({1000, 0, 0}, ForceMode::kForce);
    body->AddForce({direction * 100, 0, 0}, ForceMode::kForce);
  }
  void Update() override {
    if (engine().time().frameCount() > 1)
      gameObject().GetComponent<platform::Rigidbody3D>()->AddForce({0, 0, 40});
  }
};

class Rigidbody3DTest : public testing_support::EngineTest {
 protected:
  platform::Rigidbody3D* MakePiece(float direction) {
    platform::GameObject* object = scene().CreateObject("DetachedSubject");
    auto* body = object->AddComponent<platform::Rigidbody3D>();
    body->useGravity = false;
    object->AddComponent<FallingPiece>()->direction = direction;
    return body;
  }

  platform::PhysicsWorld3D& world = engine->physics3d();
};

TEST_F(Rigidbody3DTest, ADetachedPieceSpinsLeavesSidewaysAndDriftsAway) {
  platform::Rigidbody3D* left = MakePiece(-1);
  platform::Rigidbody3D* right = MakePiece(1);
  Frames(2);  // the first step has applied the cut's torque and push

  // 1000 for one 0.02 s step on a unit inertia would be 20 rad/s: capped at 7.
  EXPECT_NEAR(glm::length(right->angularVelocity()), 7, 0.01);
  EXPECT_NEAR(right->angularVelocity().x, glm::length(right->angularVelocity()), 1e-4);
  EXPECT_NEAR(right->velocity().x, 2, 1e-4);  // 100 × 0.02 / 1 kg
  EXPECT_NEAR(left->velocity().x, -2, 1e-4);

  Seconds(1);
  platform::Transform& piece = right->transform();
  // Spun about its own x axis only: its up vector turned in the y-z plane.
  const glm::vec3 up = piece.up();
  EXPECT_NEAR(up.x, 0, 1e-4);
  EXPECT_NEAR(piece.right().x, 1, 1e-4);
  EXPECT_GT(glm::length(right->angularVelocity()), 6.5f);  // angular drag takes a little
  EXPECT_GT(piece.position().x, 1.5f);                     // left the unit-wide blank
  EXPECT_LT(left->transform().position().x, -1.5f);
  EXPECT_NEAR(piece.position().y, 0, 1e-5);  // no gravity

  const float z1 = piece.position().z;
  const float vz1 = right->velocity().z;
  Seconds(1);
  EXPECT_GT(z1, 5);  // away from the camera, faster and faster
  EXPECT_GT(piece.position().z - z1, 2 * z1);
  EXPECT_GT(right->velocity().z, vz1 + 20);
}

// A continuous force acts in the next physics step and only there. Frames of 1/60 s outnumber
// the 0.02 s steps, so some frames have no step: their pushes must wait for the next one, not
// be lost or counted twice.
TEST_F(Rigidbody3DTest, ContinuousForcesGatherUntilTheNextStepAndActOnce) {
  platform::GameObject* object = scene().CreateObject("piece");
  auto* body = object->AddComponent<platform::Rigidbody3D>();
  body->useGravity = false;
  body->mass = 2;
  int pushes = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1);
    body->AddForce({0, 0, 10});  // after the frame's steps, like a routine's push
    ++pushes;
  }
  // All but the last push have been applied: each gives 10 × 0.02 / 2 = 0.1.
  EXPECT_NEAR(body->velocity().z, 0.1f * static_cast<float>(pushes - 1), 1e-4);
  Frames(2);
  EXPECT_NEAR(body->velocity().z, 0.1f * static_cast<float>(pushes), 1e-4);
  // An impulse acts at once, without a step.
  body->AddForce({0, 0, -2}, ForceMode::kImpulse);
  EXPECT_NEAR(body->velocity().z, 0.1f * static_cast<float>(pushes) - 1, 1e-4);
}

}  // namespace
