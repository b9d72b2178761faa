// Colliders that stop existing or stop being live while they touch something.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "physics_2d_fixture.h"
#include "support/case_name.h"

namespace {

using platform::GameObject;
using platform::RigidbodyType2D;

using Lifecycle2DTest = physics_test::Physics2DTest;

struct EndCase {
  const char* name;
  // Ends the chisel's part in the pair; returns true when it can come back.
  std::function<bool(platform::Scene&, GameObject& chisel)> end;
  std::function<void(GameObject& chisel)> restore;
};

class ColliderEndTest : public physics_test::Physics2DTest,
                        public ::testing::WithParamInterface<EndCase> {};

TEST_P(ColliderEndTest, EndsItsPairsOnceAndNeverCallsADeadComponent) {
  platform::EdgeCollider2D* wood = MakeEdge("wood", physics_test::BlankOutline());
  physics_test::ContactLog* woodLog = Log(&wood->gameObject());
  GameObject* chisel = MakeSquare("chisel", RigidbodyType2D::kKinematic, {0, -1}, 0.1f, true);
  Log(chisel);
  Steps(3);
  ASSERT_EQ(woodLog->Count("TriggerEnter"), 1);

  const bool canReturn = GetParam().end(scene(), *chisel);
  Frames(1);  // destruction takes effect at the end of this frame
  Steps(5);
  EXPECT_EQ(woodLog->Count("TriggerExit"), 1);
  EXPECT_EQ(woodLog->records.back().hook, "TriggerExit");
  EXPECT_EQ(woodLog->records.back().other, "chisel");

  if (canReturn) {
    GetParam().restore(*chisel);
    Steps(2);
    EXPECT_EQ(woodLog->Count("TriggerEnter"), 2);
    EXPECT_EQ(woodLog->records.back().hook, "TriggerStay");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ColliderEndTest,
    ::testing::Values(
        EndCase{"DestroyObject",
                [](platform::Scene& s, GameObject& c) { return s.Destroy(&c), false; },
                {}},
        EndCase{"DestroyCollider",
                [](platform::Scene& s, GameObject& c) {
                  return s.Destroy(c.GetComponent<platform::BoxCollider2D>()), false;
                },
                {}},
        EndCase{"DestroyBody",  // the collider turns static: static against static is no pair
                [](platform::Scene& s, GameObject& c) {
                  return s.Destroy(c.GetComponent<platform::Rigidbody2D>()), false;
                },
                {}},
        EndCase{"DisableCollider",
                [](platform::Scene&, GameObject& c) {
                  return c.GetComponent<platform::BoxCollider2D>()->SetEnabled(false), true;
                },
                [](GameObject& c) { c.GetComponent<platform::BoxCollider2D>()->SetEnabled(true); }},
        EndCase{"DeactivateObject",
                [](platform::Scene&, GameObject& c) { return c.SetActive(false), true; },
                [](GameObject& c) { c.SetActive(true); }}),
    testing_support::CaseName());

// A stay hook that destroys the other side, as a chisel clearing the wood switches its
// collider's object off: later calls of that step must not reach it.
class Clearer : public platform::Component {
 public:
  GameObject* wood = nullptr;

 protected:
  void OnTriggerStay2D(platform::Collider2D&) override {
    if (wood) wood->SetActive(false);
  }
};

TEST_F(Lifecycle2DTest, AHookThatSwitchesTheOtherSideOffEndsThePairAtOnce) {
  platform::EdgeCollider2D* wood = MakeEdge("wood", physics_test::BlankOutline());
  physics_test::ContactLog* woodLog = Log(&wood->gameObject());
  GameObject* chisel = MakeSquare("chisel", RigidbodyType2D::kKinematic, {0, -1}, 0.1f, true);
  physics_test::ContactLog* chiselLog = Log(chisel);
  Steps(1);
  chisel->AddComponent<Clearer>()->wood = &wood->gameObject();
  Steps(3);

  // The wood's side of that stay came first (its collider is older); then the chisel's stay
  // switched the wood off, which ended the pair there and then. Inactive, the wood's object
  // gets nothing more, and nothing of the pair comes in the later steps.
  EXPECT_THAT(woodLog->Hooks(), ::testing::ElementsAre("TriggerEnter", "TriggerStay"));
  EXPECT_THAT(chiselLog->Hooks(),
              ::testing::ElementsAre("TriggerEnter", "TriggerStay", "TriggerExit"));
  EXPECT_EQ(chiselLog->records.back().step, chiselLog->records[1].step);
  EXPECT_FALSE(wood->hasShape());
}

// Bodies and static colliders follow their objects; moving bodies write their pose back.
TEST_F(Lifecycle2DTest, BodiesAndStaticCollidersFollowTheirTransforms) {
  platform::EdgeCollider2D* wood = MakeEdge("wood", physics_test::BlankOutline());
  GameObject* chisel = MakeSquare("chisel", RigidbodyType2D::kKinematic, {0, -1}, 0.1f, true);
  physics_test::ContactLog* log = Log(chisel);
  Steps(2);
  ASSERT_EQ(log->Count("TriggerEnter"), 1);

  // The wood's object moves up: its edge is no longer at the chisel.
  wood->gameObject().transform().SetPosition({0, 0.5f, 0});
  Steps(1);
  EXPECT_EQ(log->Count("TriggerExit"), 1);
  // The chisel's object follows it there.
  chisel->transform().SetPosition({0.2f, -0.5f, 3});
  Steps(1);
  EXPECT_EQ(log->Count("TriggerEnter"), 2);
  EXPECT_EQ(chisel->GetComponent<platform::Rigidbody2D>()->position(), glm::vec2(0.2f, -0.5f));

  // A dynamic body under gravity writes its fall to its object, z and all kept.
  GameObject* ball = MakeSquare("ball", RigidbodyType2D::kDynamic, {3, 0}, 0.1f, false);
  ball->transform().SetPosition({3, 0, 2});
  auto* body = ball->GetComponent<platform::Rigidbody2D>();
  body->gravityScale = 1;
  Steps(50);
  EXPECT_NEAR(ball->transform().position().y, -0.5f * 9.81f, 0.15f);
  EXPECT_NEAR(body->velocity().y, -9.81f, 0.01f);
  EXPECT_FLOAT_EQ(ball->transform().position().z, 2);
  // A kinematic body moves by its velocity alone.
  body->bodyType = RigidbodyType2D::kKinematic;
  body->SetVelocity({1, 0});
  const float y = ball->transform().position().y;
  Steps(50);
  EXPECT_NEAR(ball->transform().position().x, 4, 1e-3);
  EXPECT_NEAR(ball->transform().position().y, y, 1e-4);
}

}  // namespace
