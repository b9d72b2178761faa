// Triggers moved by the game every physics step against the wood's static edge.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_2d_fixture.h"
#include "platform/log/log.h"
#include "platform/physics2d/shape_geometry_2d.h"
#include "support/case_name.h"

namespace {

using platform::RigidbodyType2D;

using Edge2DTest = physics_test::Physics2DTest;
using Polygon2DTest = physics_test::Physics2DTest;

class Trigger2DTest : public physics_test::Physics2DTest,
                      public ::testing::WithParamInterface<RigidbodyType2D> {};

// The chisel's story: it rises into the blank's bottom, rests there, and backs out. Whatever
// carries the trigger (Box2D's sensors would never pair a kinematic body with a static edge),
// each side gets one enter, a stay in every later step of the overlap, and one exit.
TEST_P(Trigger2DTest, MovedIntoStaticEdgeEntersOnceStaysEachStepAndExitsOnce) {
  platform::EdgeCollider2D* edge = MakeEdge("wood", physics_test::BlankOutline());
  physics_test::ContactLog* woodLog = Log(&edge->gameObject());
  platform::GameObject* chisel = MakeSquare("chisel", GetParam(), {0, -1.3f}, 0.1f, true);
  physics_test::ContactLog* chiselLog = Log(chisel);
  auto* mover = chisel->AddComponent<physics_test::StepMover>();

  mover->step = {0, 0.02f};
  Steps(15);  // ends centred on the bottom edge, y = -1
  mover->step = {0, 0};
  // At rest, in two long frames of five steps each: still a stay in every step.
  Frames(2, 0.1);
  ASSERT_EQ(counter->steps, 25);
  mover->step = {0, -0.02f};
  Steps(15);
  mover->step = {0, 0};
  Steps(5);

  for (physics_test::ContactLog* log : {chiselLog, woodLog}) {
    SCOPED_TRACE(log == chiselLog ? "chisel side" : "wood side");
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    ASSERT_EQ(log->Count("TriggerExit"), 1);
    EXPECT_EQ(log->Count("CollisionEnter") + log->Count("CollisionStay"), 0);
    const int entered = log->records.front().step;
    const int exited = log->records.back().step;
    EXPECT_EQ(log->records.back().hook, "TriggerExit");
    // One stay in each step strictly between enter and exit, in order.
    ASSERT_EQ(log->Count("TriggerStay"), exited - entered - 1);
    for (int i = 1; i + 1 < static_cast<int>(log->records.size()); ++i) {
      EXPECT_EQ(log->records[i].hook, "TriggerStay");
      EXPECT_EQ(log->records[i].step, entered + i);
    }
  }
  EXPECT_EQ(chiselLog->records.front().other, "wood");
  EXPECT_EQ(woodLog->records.front().other, "chisel");
  // Rising 0.02 a step from -1.3 with half size 0.05, the square's top comes within the two
  // shapes' skins (0.02) of the edge in step 12; going down it leaves 4 steps after turning.
  EXPECT_EQ(chiselLog->records.front().step, 12);
  EXPECT_EQ(chiselLog->records.back().step, 25 + 4);
}

INSTANTIATE_TEST_SUITE_P(BodyTypes, Trigger2DTest,
                         ::testing::Values(RigidbodyType2D::kKinematic, RigidbodyType2D::kDynamic),
                         [](const ::testing::TestParamInfo<RigidbodyType2D>& param) {
                           return param.param == RigidbodyType2D::kKinematic ? "Kinematic"
                                                                             : "Dynamic";
                         });

// A chisel that carves: each stay rewrites the edge it overlaps, as the wood's Clip does.
class Carver : public platform::Component {
 public:
  platform::EdgeCollider2D* edge = nullptr;
  int pointsToAdd = 0;  // per cut; 0 keeps the count
  bool splice = false;  // hands the edge only the stretch that changed
  int cuts = 0;

 protected:
  void OnTriggerStay2D(platform::Collider2D&) override {
    std::vector<glm::vec2> points = edge->points();
    // Notch the bottom upward a little at the chisel, keeping the chisel overlapping.
    for (glm::vec2& p : points)
      if (p.y < -0.5f) p.y += 0.0005f;
    for (int i = 0; i < pointsToAdd; ++i) {
      const float k = static_cast<float>(cuts * pointsToAdd + i);
      const float x = -0.45f + 0.9f * (k * 0.618034f - std::floor(k * 0.618034f));
      points.insert(points.end() - 2, {x, points[points.size() - 2].y});
    }
    std::sort(points.begin() + 1, points.end() - 1,
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    if (splice) {
      const std::vector<glm::vec2>& old = edge->points();
      const auto [head, tail, oldCount] = platform::physics2d_detail::EditBetween(old, points);
      const std::vector<glm::vec2> inserted(points.begin() + static_cast<long>(head),
                                            points.end() - static_cast<long>(tail));
      edge->SplicePoints(head, oldCount - head - tail, inserted);
      EXPECT_EQ(edge->points(), points);
    } else {
      edge->SetPoints(points);
    }
    ++cuts;
  }
};

struct RebuildCase {
  const char* name;
  int pointsToAdd;
  bool splice;
};

class EdgeRebuildTest : public physics_test::Physics2DTest,
                        public ::testing::WithParamInterface<RebuildCase> {};

TEST_P(EdgeRebuildTest, RebuildingWhileATriggerOverlapsGivesNoExitOrEnter) {
  platform::EdgeCollider2D* edge = MakeEdge("wood", physics_test::BlankOutline());
  platform::GameObject* chisel =
      MakeSquare("chisel", RigidbodyType2D::kKinematic, {0, -1.0f}, 0.1f, true);
  physics_test::ContactLog* log = Log(chisel);
  physics_test::ContactLog* woodLog = Log(&edge->gameObject());
  auto* carver = chisel->AddComponent<Carver>();
  carver->edge = edge;
  carver->pointsToAdd = GetParam().pointsToAdd;
  carver->splice = GetParam().splice;

  Frames(60);  // 50 steps, a rebuild in each but the first

  EXPECT_GT(carver->cuts, 40);
  EXPECT_THAT(log->Hooks().front(), "TriggerEnter");
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);
  EXPECT_EQ(log->Count("TriggerStay"), counter->steps - log->records.front().step);
  EXPECT_EQ(woodLog->Count("TriggerExit"), 0);
  EXPECT_TRUE(edge->hasShape());
}

INSTANTIATE_TEST_SUITE_P(Counts, EdgeRebuildTest,
                         ::testing::Values(RebuildCase{"SameCount", 0, false},
                                           RebuildCase{"GrowingCount", 1, false},
                                           RebuildCase{"FastGrowingCount", 3, false},
                                           RebuildCase{"SplicedSameCount", 0, true},
                                           RebuildCase{"SplicedGrowingCount", 3, true}),
                         testing_support::CaseName());

// Carved outlines can hold points a hair apart; Box2D would abort on them in a chain.
TEST_F(Edge2DTest, EdgeWithNearDuplicatePointsKeepsItsListAndStillTouches) {
  const std::vector<glm::vec2> jagged = {
      {-0.5f, 0},    {-0.5f, -1},    {-0.2f, -1},      {-0.2f, -1},  // exact duplicate
      {-0.199f, -1}, {-0.1985f, -1}, {-0.004f, -1},    {0, -1.001f},
      {0.003f, -1},  {0.5f, -1},     {0.5f, -0.0049f}, {0.5f, 0}};
  platform::EdgeCollider2D* edge = MakeEdge("wood", jagged);
  platform::GameObject* chisel =
      MakeSquare("chisel", RigidbodyType2D::kKinematic, {0, -1.0f}, 0.1f, true);
  physics_test::ContactLog* log = Log(chisel);

  Frames(3);
  // Rewritten in place with the same count, and again with a different count.
  edge->SetPoints(jagged);
  Frames(2);
  std::vector<glm::vec2> longer = jagged;
  longer.insert(longer.begin() + 6, {-0.0041f, -1});
  edge->SetPoints(longer);
  Frames(2);

  EXPECT_EQ(edge->points(), longer);  // the component's list as given, unwelded
  EXPECT_TRUE(edge->hasShape());
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 0);
}

// A round-nosed chisel has more points than one Box2D polygon takes; a bad outline is refused
// with a log line that names the object.
TEST_F(Polygon2DTest, PolygonOutlinesBeyondEightPointsWorkAndBadOnesAreRefused) {
  MakeEdge("wood", physics_test::BlankOutline());
  platform::GameObject* round = scene().CreateObject("round chisel");
  round->transform().SetPosition({0.3f, -1.2f, 0});
  round->AddComponent<platform::Rigidbody2D>()->bodyType = RigidbodyType2D::kKinematic;
  auto* outline = round->AddComponent<platform::PolygonCollider2D>();
  outline->isTrigger = true;
  std::vector<glm::vec2> points;
  const int segment = 12;
  for (int i = 0; i <= segment; ++i) {
    const float phi = glm::radians(180.0f / segment * static_cast<float>(i));
    points.push_back({0.05f * std::cos(phi), 0.05f * std::sin(phi) + 0.2f});
  }
  points.push_back({-0.05f, 0});
  points.push_back({0.05f, 0});
  outline->SetPoints(points);  // 15 points; the half-disc top reaches y = -0.95
  physics_test::ContactLog* log = Log(round);

  platform::GameObject* bad = scene().CreateObject("arrow chisel");
  bad->transform().SetPosition({-0.3f, -1.0f, 0});
  bad->AddComponent<platform::Rigidbody2D>()->bodyType = RigidbodyType2D::kKinematic;
  auto* arrow = bad->AddComponent<platform::PolygonCollider2D>();
  arrow->isTrigger = true;
  arrow->SetPoints(std::vector<glm::vec2>{{-0.1f, -0.1f}, {0, 0}, {0.1f, -0.1f}, {0, 0.2f}});
  physics_test::ContactLog* badLog = Log(bad);

  platform::Log::ClearRecent();
  Frames(3);

  EXPECT_TRUE(outline->hasShape());
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_FALSE(arrow->hasShape());
  EXPECT_TRUE(badLog->records.empty());
  EXPECT_TRUE(platform::Log::Contains(platform::Log::Level::Error,
                                      "PolygonCollider2D on 'arrow chisel': the outline is not "
                                      "convex"));
}

}  // namespace
