// Solid bodies against the wood's edge: the sponge's box driven by velocity.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_2d_fixture.h"

namespace {

using platform::RigidbodyType2D;

// Sets the body's velocity in every physics step, as the sponge does with its drag.
class VelocityDriver : public platform::Component {
 public:
  glm::vec2 velocity{0.0f};

 protected:
  void FixedUpdate() override {
    gameObject().GetComponent<platform::Rigidbody2D>()->SetVelocity(velocity);
  }
};

class Collision2DTest : public physics_test::Physics2DTest {
 protected:
  // A 0.2 box below the blank, pushed up into its bottom edge (y = -1).
  Collision2DTest() {
    wood = MakeEdge("wood", physics_test::BlankOutline());
    woodLog = Log(&wood->gameObject());
    sponge = MakeSquare("sponge", RigidbodyType2D::kDynamic, {0, -1.4f}, 0.2f, false);
    spongeLog = Log(sponge);
    body = sponge->GetComponent<platform::Rigidbody2D>();
    driver = sponge->AddComponent<VelocityDriver>();
  }

  platform::EdgeCollider2D* wood;
  physics_test::ContactLog* woodLog;
  platform::GameObject* sponge;
  physics_test::ContactLog* spongeLog;
  platform::Rigidbody2D* body;
  VelocityDriver* driver;
};

TEST_F(Collision2DTest, BoxDrivenByVelocityStopsAtTheEdgeAndSlidesAlongIt) {
  driver->velocity = {0, 3};  // would pass y = -1 within 0.2 s
  Steps(50);
  const float stopped = sponge->transform().position().y;
  // The box's top (y + 0.1) rests at the edge, sunk at most the skins' depth into it.
  EXPECT_NEAR(stopped + 0.1f, -1.0f, 0.03f);
  EXPECT_LT(stopped + 0.1f, -0.99f);
  EXPECT_NEAR(sponge->transform().position().x, 0, 1e-4);

  driver->velocity = {1, 3};  // still pressing up, now sideways too
  Steps(10);                  // 0.2 s
  EXPECT_NEAR(sponge->transform().position().x, 0.2f, 0.02f);
  EXPECT_NEAR(sponge->transform().position().y, stopped, 0.005f);
  // The body and its object agree after every step.
  EXPECT_EQ(body->position(), glm::vec2(sponge->transform().position()));

  EXPECT_EQ(spongeLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(spongeLog->Count("CollisionExit"), 0);
  EXPECT_EQ(woodLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(spongeLog->Count("CollisionStay"), counter->steps - spongeLog->records[0].step);
}

TEST_F(Collision2DTest, ContactPointsLieWhereTheBoxMeetsTheEdgeWithNormalsPerSide) {
  // Segments meet under the box's middle: both report points, gathered in the edge's order.
  wood->SetPoints(std::vector<glm::vec2>{{-0.5f, 0}, {-0.5f, -1}, {0, -1}, {0.5f, -1}, {0.5f, 0}});
  driver->velocity = {0, 3};
  Steps(40);

  const physics_test::ContactRecord& stay = spongeLog->records.back();
  ASSERT_EQ(stay.hook, "CollisionStay");
  const std::vector<platform::ContactPoint2D>& contacts = stay.collision.contacts;
  ASSERT_GE(contacts.size(), 2u);
  ASSERT_LE(contacts.size(), 4u);
  float left = 1, right = -1;
  for (const platform::ContactPoint2D& c : contacts) {
    EXPECT_NEAR(c.point.y, -1.0f, 0.02f);
    EXPECT_NEAR(c.normal.x, 0, 1e-4);
    EXPECT_NEAR(c.normal.y, -1, 1e-4);  // from the wood toward the box below it
    left = std::min(left, c.point.x);
    right = std::max(right, c.point.x);
  }
  EXPECT_NEAR(left, -0.1f, 0.01f);  // the box's corners
  EXPECT_NEAR(right, 0.1f, 0.01f);
  EXPECT_LE(contacts.front().point.x, contacts.back().point.x);

  EXPECT_EQ(stay.collision.ownCollider, sponge->GetComponent<platform::BoxCollider2D>());
  EXPECT_EQ(stay.collision.collider, wood);
  EXPECT_EQ(stay.collision.rigidbody, nullptr);  // the wood is static
  const physics_test::ContactRecord& woodStay = woodLog->records.back();
  ASSERT_FALSE(woodStay.collision.contacts.empty());
  EXPECT_NEAR(woodStay.collision.contacts[0].normal.y, 1, 1e-4);
  EXPECT_EQ(woodStay.collision.rigidbody, body);
}

// Sanding rewrites the wood's outline in every step of contact: the sponge must neither lose
// the contact nor fall through, whether the point count stays or changes.
TEST_F(Collision2DTest, RewritingTheEdgeDuringContactKeepsTheBoxOutAndThePairTouching) {
  driver->velocity = {0.1f, 3};  // slides from x = 0.06 to 0.14, under the bottom all along
  Steps(30);
  ASSERT_EQ(spongeLog->Count("CollisionEnter"), 1);
  for (int i = 0; i < 45; ++i) {
    // Runs of five steps with the same count (rewritten in place, the bottom creeping up a
    // little), then one more or one fewer point (a new chain).
    std::vector<glm::vec2> points = physics_test::BlankOutline();
    for (glm::vec2& p : points)
      if (p.y < -0.5f) p.y += 0.0005f * static_cast<float>(i % 5);
    for (int k = 0; k < i / 5 % 3; ++k)
      points.insert(points.begin() + 2, {0.4f - 0.1f * static_cast<float>(k), points[1].y});
    wood->SetPoints(points);
    Steps(1);
  }
  EXPECT_EQ(spongeLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(spongeLog->Count("CollisionExit"), 0);
  EXPECT_LT(sponge->transform().position().y + 0.1f, -0.99f);
}

}  // namespace
