// The sponge through the engine: its groups prepared from the wood's profile, touches that
// drive it, physics that stops it at the wood, and the sanding passes of its contact.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics2d/physics_2d.h"
#include "sanding/sponge_groups.h"
#include "support/engine_test.h"
#include "support/sanding_scene.h"

namespace {

using spindle::SpongeGroup;

class SpongeTest : public testing_support::EngineTest {
 protected:
  SpongeTest() {
    lathe = testing_support::BuildSandingScene(*engine);
    sponge = lathe.sponge;
    Frames(1);
  }

  // Puts a finger on the screen below the sponge (the drag is relative, anywhere will do).
  void Grip() {
    finger = lathe.ToScreen(lathe.spongeAt() - glm::vec2(0, 0.5f));
    script.Press(0, finger);
    Frames(1);
  }
  // Moves the finger by `world` units in `frames` frames, and lets the sponge catch up.
  void Drag(glm::vec2 world, int frames = 10) {
    finger += world * 240.0f;
    script.Drag(0, finger, frames);
    Frames(frames + 3);
  }
  // Up from below the blank until it rests against its bottom.
  void PressUp() {
    Grip();
    Drag({0, 1});
    ASSERT_EQ(sponge->rotateAcceleration, spindle::Sponge::kSpinUp) << "no contact";
  }
  int SandedCount() const { return sponge->spongedCount(); }

  testing_support::SandingScene lathe;
  spindle::Sponge* sponge;
  glm::vec2 finger{0.0f};
};

void ExpectPoints(const std::vector<glm::vec2>& actual, const std::vector<glm::vec2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << "point " << i;
  }
}

TEST_F(SpongeTest, TheBlankGetsTwoRoundedEndsAndSandingBothGivesTenPoints) {
  sponge->Prepare();
  ASSERT_EQ(sponge->spongeGroups.size(), 2u);
  const SpongeGroup& left = sponge->spongeGroups[0];
  EXPECT_EQ(left.parentPoint, glm::vec2(-0.5f, 1));
  // Down the end face 0.03, round the corner with the corner as the control point, 0.03
  // along the top; the top is long enough (1 > 0.06) for the end to be the group's own.
  ExpectPoints(left.spongePoints, {{-0.5f, 0.97f},
                                   {-0.498125f, 0.983125f},
                                   {-0.4925f, 0.9925f},
                                   {-0.483125f, 0.998125f},
                                   {-0.47f, 1}});
  ExpectPoints(left.removedPoints, {{-0.5f, 1}});
  const SpongeGroup& right = sponge->spongeGroups[1];
  EXPECT_EQ(right.parentPoint, glm::vec2(0.5f, 1));
  ExpectPoints(right.spongePoints, {{0.47f, 1},
                                    {0.483125f, 0.998125f},
                                    {0.4925f, 0.9925f},
                                    {0.498125f, 0.983125f},
                                    {0.5f, 0.97f}});
  ExpectPoints(right.removedPoints, {{0.5f, 1}});

  // Wide enough to reach both ends from below the middle.
  sponge->SetSize(1);
  PressUp();
  EXPECT_EQ(SandedCount(), 2);
  std::vector<glm::vec2> expected = left.spongePoints;
  expected.insert(expected.end(), right.spongePoints.begin(), right.spongePoints.end());
  ExpectPoints(lathe.wood->Edge(), expected);
  // The outline the physics and the scoring read follows, closed down to the axis.
  ASSERT_EQ(lathe.edge->pointCount(), 12);
  EXPECT_NEAR(lathe.edge->points()[1].y, -0.97f, 1e-6f);
  // The carved polygon is what it was.
  EXPECT_EQ(lathe.wood->Points(), (std::vector<glm::vec2>{{-0.5f, 1}, {0.5f, 1}}));
}

TEST_F(SpongeTest, TwoSignificantPointsCloseTogetherShareTheMidpointOfTheirSegment) {
  // (0, 1) and (0.03, 0.96) are 0.05 apart: under twice the smoothing distance.
  lathe.wood->SetEdge({{-0.5f, 1}, {0, 1}, {0.03f, 0.96f}, {0.5f, 0.96f}});
  sponge->Prepare();
  ASSERT_EQ(sponge->spongeGroups.size(), 4u);
  const glm::vec2 midpoint(0.015f, 0.98f);
  const std::vector<glm::vec2>& first = sponge->spongeGroups[1].spongePoints;
  const std::vector<glm::vec2>& second = sponge->spongeGroups[2].spongePoints;
  ASSERT_EQ(first.size(), 4u);  // its end is not its own
  EXPECT_THAT(first, ::testing::Not(::testing::Contains(midpoint)));
  EXPECT_NEAR(second.front().x, midpoint.x, 1e-6f);
  EXPECT_NEAR(second.front().y, midpoint.y, 1e-6f);
  // The first curve heads for the midpoint: its last step lies on the way there.
  EXPECT_GT(first.back().x, 0.0f);
  EXPECT_LT(first.back().x, midpoint.x);

  for (SpongeGroup& g : sponge->spongeGroups) g.sponged = true;
  std::vector<glm::vec2> sanded;
  spindle::BuildSandedProfile(sponge->spongeGroups, sanded);
  EXPECT_EQ(std::count(sanded.begin(), sanded.end(), second.front()), 1);
}

TEST_F(SpongeTest, CarvedPointsStayInProfileOrderWhateverTheShape) {
  // A narrow groove whose far wall passes nearer the left rim than its own corners: nearest
  // significant point overall would hand those wall points to the rim's group.
  std::vector<std::vector<glm::vec2>> profiles{
      {{-0.5f, 1}, {-0.2f, 1}, {-0.15f, 0.2f}, {-0.12f, 0.6f}, {-0.1f, 0.98f}, {0.5f, 0.98f}}};
  std::mt19937 random(5);
  std::uniform_real_distribution<float> radius(0.3f, 1.0f);
  for (int p = 0; p < 20; ++p) {
    std::vector<glm::vec2> jagged;
    for (int i = 0; i <= 120; ++i)
      jagged.emplace_back(-0.5f + static_cast<float>(i) / 120, radius(random));
    profiles.push_back(jagged);
  }
  for (const std::vector<glm::vec2>& profile : profiles) {
    lathe.wood->SetEdge(profile);
    sponge->Prepare();
    std::vector<glm::vec2> carved;
    spindle::BuildSandedProfile(sponge->spongeGroups, carved);
    EXPECT_EQ(carved, profile);
    for (const SpongeGroup& g : sponge->spongeGroups)
      EXPECT_THAT(g.removedPoints, ::testing::Contains(g.parentPoint));
  }
}

TEST_F(SpongeTest, MovingWithoutContactChangesNothingOnTheWood) {
  sponge->SetSize(1);
  sponge->Prepare();
  const std::vector<glm::vec2> before = lathe.wood->Edge();
  const uint64_t meshVersion = lathe.lathe->mesh->version();
  const glm::vec2 start = lathe.spongeAt();
  Grip();
  Drag({0.6f, -0.2f});
  Drag({-1.2f, 0.3f});  // still below the blank's bottom
  EXPECT_NEAR(lathe.spongeAt().x, start.x - 0.6f, 1e-3f);
  EXPECT_EQ(SandedCount(), 0);
  EXPECT_EQ(lathe.wood->Edge(), before);
  EXPECT_EQ(lathe.lathe->mesh->version(), meshVersion);
  EXPECT_FALSE(sponge->particleSystem->isPlaying());
}

TEST_F(SpongeTest, ContactWithoutAMoveSandsNothingAndTheNextMoveSands) {
  PressUp();
  // A dent right above the sponge, prepared while it rests against the wood.
  lathe.wood->SetEdge({{-0.5f, 1}, {-0.02f, 1}, {0, 0.97f}, {0.02f, 1}, {0.5f, 1}});
  sponge->Prepare();
  ASSERT_EQ(sponge->spongeGroups.size(), 5u);
  Frames(30);
  EXPECT_EQ(SandedCount(), 0);
  EXPECT_TRUE(sponge->particleSystem->isEmitting());  // still touching
  Drag({0, 0.02f}, 1);
  EXPECT_EQ(SandedCount(), 3);  // the dent and its shoulders, not the ends
  EXPECT_FALSE(sponge->spongeGroups.front().sponged);
  EXPECT_FALSE(sponge->spongeGroups.back().sponged);
}

TEST_F(SpongeTest, AGroupOnTheEdgeOfTheReachIsNotSanded) {
  PressUp();
  Frames(10);
  // The next move starts from here: the reach it will have is known now.
  finger += glm::vec2(0, 1);
  script.MoveTo(0, finger);
  Frames(1);
  sponge->UpdatePoints(lathe.spongeAt());
  const float edge = sponge->bound.pointB.x;
  lathe.wood->SetEdge({{-0.5f, 1}, {edge - 0.02f, 1}, {edge, 0.99f}, {edge + 0.02f, 1}, {0.5f, 1}});
  sponge->simplifyTolerance = 0.005f;
  sponge->Prepare();
  ASSERT_EQ(sponge->spongeGroups.size(), 5u);
  ASSERT_EQ(sponge->spongeGroups[2].parentPoint.x, edge);
  Frames(3);
  EXPECT_TRUE(sponge->spongeGroups[1].sponged);
  EXPECT_FALSE(sponge->spongeGroups[2].sponged);
  EXPECT_FALSE(sponge->spongeGroups[3].sponged);
}

TEST_F(SpongeTest, TheSpongeCannotEnterTheWood) {
  Grip();
  const float top = sponge->boxCollider2D->size.y / 2;
  // Hard up into the bottom, then along it still pushing up, then against the end face's
  // corner from below.
  for (const glm::vec2 step : {glm::vec2(0, 3), glm::vec2(0.3f, 1), glm::vec2(-0.6f, 2)}) {
    finger += step * 240.0f;
    script.Drag(0, finger, 12);
    for (int i = 0; i < 15; ++i) {
      Frames(1);
      EXPECT_LT(lathe.spongeAt().y + top, -1 + 0.01f) << "frame " << i;
    }
  }
  EXPECT_NEAR(lathe.spongeAt().x, -0.3f, 0.02f);  // it slid along
}

TEST_F(SpongeTest, ADragOfThreeUnitsInOneFrameMovesItOneUnit) {
  const glm::vec2 start = lathe.spongeAt();
  Grip();
  finger += glm::vec2(-3, 0) * 240.0f;
  script.MoveTo(0, finger);
  Frames(4);
  EXPECT_NEAR(lathe.spongeAt().x, start.x - 1, 1e-3f);
  EXPECT_NEAR(lathe.spongeAt().y, start.y, 1e-3f);
}

TEST_F(SpongeTest, SizeChangesTheMeshTheBoxAndTheReachAtOnce) {
  const float scale = sponge->meshRenderer->transform().localScale().x;
  sponge->SetSize(0.4f);
  EXPECT_NEAR(sponge->meshRenderer->transform().localScale().x, scale * 0.5f, 1e-6f);
  EXPECT_NEAR(sponge->boxCollider2D->size.x, 0.4f, 1e-5f);
  ASSERT_EQ(sponge->points.size(), 4u);
  EXPECT_NEAR(sponge->points[2].x - sponge->points[0].x, 0.4f, 1e-5f);
  EXPECT_NEAR(sponge->bound.pointB.x - sponge->bound.pointA.x, 0.5f, 1e-5f);
  sponge->SetSize(0.8f);  // the width it was made with
  EXPECT_FLOAT_EQ(sponge->meshRenderer->transform().localScale().x, scale);
  EXPECT_NEAR(sponge->boxCollider2D->size.x, 0.8f, 1e-5f);
}

}  // namespace
