// The round-nosed chisel's outline.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/physics2d/physics_2d.h"
#include "support/engine_test.h"
#include "turning/chisel.h"
#include "turning/turning_shape_creator.h"

namespace {

using TurningShapeCreatorTest = testing_support::EngineTest;

TEST_F(TurningShapeCreatorTest, OutlineIsAHalfDiscOnARectangleCounterClockwise) {
  struct Case {
    std::string name;
    int segment;
    float width, height;
    glm::vec2 offset;
  };
  const std::vector<Case> cases = {
      {"OneStep", 1, 0.2f, 0.1f, {0, 0}},
      {"TwoSteps", 2, 0.3f, 0.2f, {0, 0}},
      {"Eight", 8, 0.2f, 0.1f, {0, 0}},
      {"Offset", 7, 0.4f, 0.3f, {0.05f, 0.1f}},
  };
  auto* creator = scene().CreateObject("round")->AddComponent<spindle::TurningShapeCreator>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    creator->segment = c.segment;
    creator->width = c.width;
    creator->height = c.height;
    creator->offset = c.offset;
    const std::vector<glm::vec2> outline = creator->Outline();
    // The arc's segment + 1 points and the two base corners: 8 steps give 11 points.
    ASSERT_EQ(outline.size(), static_cast<size_t>(c.segment) + 3);
    const float r = c.width / 2;
    for (int i = 0; i <= c.segment; ++i) {
      // The angle runs from 0 to half a turn, so the arc goes from right to left. For width 0.3,
      // height 0.2 and two steps it is (0.15, 0.2), (0, 0.35), (-0.15, 0.2).
      const float phi = 3.14159265f * static_cast<float>(i) / static_cast<float>(c.segment);
      EXPECT_NEAR(outline[i].x, r * std::cos(phi) + c.offset.x, 1e-6f) << i;
      EXPECT_NEAR(outline[i].y, r * std::sin(phi) + c.height + c.offset.y, 1e-6f) << i;
    }
    // The base corners leave the offset out.
    EXPECT_EQ(outline[c.segment + 1], glm::vec2(-r, 0));
    EXPECT_EQ(outline[c.segment + 2], glm::vec2(r, 0));
    // An offset moves the arc but not the base corners, which skews the shape, so convexity is
    // required only without one.
    if (c.offset == glm::vec2(0.0f)) {
      EXPECT_TRUE(spindle::Chisel::IsConvexCounterClockwise(outline));
    }
  }
}

TEST_F(TurningShapeCreatorTest, WritesTheOutlineIntoItsCollidersPointsEveryFrame) {
  platform::GameObject* object = scene().CreateObject("round");
  auto* collider = object->AddComponent<platform::PolygonCollider2D>();
  auto* creator = object->AddComponent<spindle::TurningShapeCreator>();
  creator->segment = 4;
  Frames(1);
  EXPECT_EQ(collider->points(), creator->Outline());
  // Only the field changes here; the next frame has to carry the new width into the collider by
  // itself.
  creator->width = 0.5f;
  Frames(1);
  EXPECT_EQ(collider->points(), creator->Outline());
  // The first point lies at angle 0, half the width to the right: 0.5 / 2 = 0.25. This fixed
  // number shows that the new width was really used, which comparing the two outlines alone would
  // not.
  EXPECT_NEAR(collider->points().front().x, 0.25f, 1e-6f);
}

}  // namespace
