#include <gtest/gtest.h>

#include <vector>

#include "evaluation/accuracy_evaluator.h"
#include "evaluation/pattern_shape.h"
#include "support/case_name.h"
#include "support/engine_test.h"
#include "turning/wood_shape_controller.h"

namespace {

using spindle::AccuracyEvaluator;
using spindle::PatternShape;
using Line = std::vector<glm::vec2>;

// n points at x = 0 … n − 1, all at height y.
Line Flat(int n, float y) {
  Line line;
  for (int i = 0; i < n; ++i) line.emplace_back(static_cast<float>(i), y);
  return line;
}

struct ThresholdCase {
  const char* name;
  Line a, b;
  float threshold;
  float expected;
};

class ThresholdAccuracyTest : public testing::TestWithParam<ThresholdCase> {};

TEST_P(ThresholdAccuracyTest, SumsEveryInsidePointOverAllPoints) {
  const ThresholdCase& c = GetParam();
  EXPECT_FLOAT_EQ(AccuracyEvaluator::CalculateAccuracy(c.a, c.b, c.threshold), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ThresholdAccuracyTest,
    testing::Values(
        // The end points of each lie on the boundary of the other's range and add nothing.
        ThresholdCase{"Identical", Flat(10, 3), Flat(10, 3), 10, 16.0f / 20},
        ThresholdCase{"HalfTheThresholdOff", Flat(10, 5), Flat(10, 0), 10, 8.0f / 20},
        ThresholdCase{"ExactlyTheThresholdOff", Flat(10, 10), Flat(10, 0), 10, 0},
        // No clamping: far off counts against.
        ThresholdCase{"TwiceTheThresholdOffIsNegative", Flat(10, 20), Flat(10, 0), 10, -16.0f / 20},
        ThresholdCase{"DisjointRanges", Line{{0, 0}, {1, 0}}, Line{{2, 0}, {3, 0}}, 10, 0},
        // B's points against A's slope y = x: 1 − 2/10 and 1 − 8/10; A's ends lie outside
        // B's range but still count in the divisor.
        ThresholdCase{"InterpolatesAlongTheOtherLine", Line{{0, 0}, {10, 10}}, Line{{2, 0}, {8, 0}},
                      10, 1.0f / 4},
        // The forward search crosses several segments: B's four points lie on the zigzag
        // (1 each), the zigzag's inner points are 5 off the flat line (0.5 each).
        ThresholdCase{"SearchesForwardOverSegments", Line{{0, 0}, {1, 10}, {2, 0}, {3, 10}, {4, 0}},
                      Line{{0.5f, 5}, {1.5f, 5}, {2.5f, 5}, {3.5f, 5}}, 10, 5.5f / 9},
        ThresholdCase{"TooFewPoints", Line{{0, 0}}, Flat(5, 0), 10, 0}),
    testing_support::CaseName());

// The state-machine driver's accuracy: the wood's profile against the current pattern,
// transformed, with the threshold 10.
class DriverAccuracyTest : public testing_support::EngineTest {
 protected:
  DriverAccuracyTest() {
    wood = scene().CreateObject("Wood")->AddComponent<spindle::WoodShapeController>();
    wood->width = 4;
    wood->height = 1;
    wood->InitOrResetState();  // profile (−2, 1), (2, 1)
    pattern = scene().CreateObject("Pattern")->AddComponent<PatternShape>();
    pattern->points = {{-1, 0.5f}, {0, 0.5f}, {1, 0.5f}};
    pattern->scale = {1, 2};
  }

  spindle::WoodShapeController* wood;
  PatternShape* pattern;
};

TEST_F(DriverAccuracyTest, ScoresTheWoodAgainstTheScaledCurrentPattern) {
  EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(scene()), 0);  // no current pattern
  PatternShape::Current(*engine) = pattern;
  // Scaled, the pattern lies on the blank's radius: its three points add 1 each; the wood's
  // two ends lie outside the pattern's range. Unscaled it would give 2.85 / 5.
  EXPECT_FLOAT_EQ(AccuracyEvaluator::CalculateAccuracy(wood), 3.0f / 5);
  // Without the driver there is no piece of its own: a stray wood is not scored.
  EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(scene()), 0);
  EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(nullptr), 0);

  scene().Destroy(&pattern->gameObject());
  Frames(1);
  EXPECT_EQ(AccuracyEvaluator::CalculateAccuracy(wood), 0);  // a destroyed pattern is none
}

// Sanding changes the profile, not the carving: the score reads the piece's points.
TEST_F(DriverAccuracyTest, ScoresTheCarvedPointsNotTheSandedProfile) {
  PatternShape::Current(*engine) = pattern;
  wood->SetEdge({{-2, 4}, {0, 4}, {2, 4}});  // a sanded profile far off the pattern
  EXPECT_FLOAT_EQ(AccuracyEvaluator::CalculateAccuracy(wood), 3.0f / 5);
}

TEST(PatternShapeTest, TransformedPointsScaleThenOffset) {
  PatternShape shape;
  shape.points = {{3, 4}, {-1, 0.5f}};
  shape.scale = {2, 1};
  shape.offset = {0, 1};
  EXPECT_EQ(shape.TransformedPoints(), (Line{{6, 5}, {-2, 1.5f}}));
}

TEST(PatternShapeTest, BandMeshJoinsTheProfileToItsMirrorImage) {
  PatternShape shape;
  shape.points = {{0, 1}, {1, 2}, {3, 1.5f}};
  shape.offset = {1, 0};
  const auto mesh = PatternShape::BuildMeshFromShape(shape);
  ASSERT_TRUE(mesh->IsValid());
  EXPECT_EQ(mesh->vertices(),
            (std::vector<glm::vec3>{
                {1, 1, 0}, {1, -1, 0}, {2, 2, 0}, {2, -2, 0}, {4, 1.5f, 0}, {4, -1.5f, 0}}));
  EXPECT_EQ(mesh->indices(), (std::vector<uint32_t>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5}));
  EXPECT_TRUE(mesh->normals().empty());
  EXPECT_TRUE(mesh->uv().empty());
}

}  // namespace
