#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/geometry/line_simplification.h"
#include "support/case_name.h"

namespace {

struct SimplifyCase {
  std::string name;
  std::vector<glm::vec2> points;
  float tolerance;
  std::vector<int> kept;
};

class SimplifyLineTest : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(SimplifyLineTest, KeepsTheEndsAndThePointsBeyondTheTolerance) {
  EXPECT_EQ(platform::SimplifyLine(GetParam().points, GetParam().tolerance), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimplifyLineTest,
    ::testing::Values(
        SimplifyCase{"Empty", {}, 0.1f, {}}, SimplifyCase{"OnePoint", {{1, 2}}, 0.1f, {0}},
        SimplifyCase{"TwoPoints", {{0, 0}, {1, 0}}, 0.1f, {0, 1}},
        SimplifyCase{"StraightRun", {{0, 0}, {0.25f, 0}, {0.5f, 0}, {1, 0}}, 0.01f, {0, 3}},
        // Exactly at the tolerance stays out; just beyond it comes in.
        SimplifyCase{"AtTheTolerance", {{0, 0}, {0.5f, 0.5f}, {1, 0}}, 0.5f, {0, 2}},
        SimplifyCase{"BeyondTheTolerance", {{0, 0}, {0.5f, 0.51f}, {1, 0}}, 0.5f, {0, 1, 2}},
        // A step: both corners matter, the points along the flats do not.
        SimplifyCase{"Step",
                     {{0, 1}, {0.3f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0.7f, 0.5f}, {1, 0.5f}},
                     0.05f,
                     {0, 2, 3, 5}},
        // A spike past the end of the chord is measured from the segment, not its line.
        SimplifyCase{"PastTheChord", {{0, 0}, {1, 0}, {2, 0.001f}, {1.5f, 0}}, 0.1f, {0, 2, 3}},
        // A closed loop: the first chord is a point, distances are from it; a point on the
        // way round that is no corner goes.
        SimplifyCase{"ClosedLoop",
                     {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0}},
                     0.1f,
                     {0, 1, 2, 4, 5}}),
    testing_support::CaseName());

TEST(SimplifyLine, ThousandsOfPointsOnACurveKeepEveryPointWithinTheTolerance) {
  // A long smooth arc would recurse as deep as it has points; every dropped point must stay
  // within the tolerance of the kept polyline.
  std::vector<glm::vec2> arc;
  for (int i = 0; i < 20000; ++i) {
    const float a = 3.0f * static_cast<float>(i) / 20000;
    arc.emplace_back(std::cos(a), std::sin(a));
  }
  const float tolerance = 0.001f;
  const std::vector<int> kept = platform::SimplifyLine(arc, tolerance);
  ASSERT_GE(kept.size(), 2u);
  EXPECT_EQ(kept.front(), 0);
  EXPECT_EQ(kept.back(), 19999);
  for (size_t k = 0; k + 1 < kept.size(); ++k) {
    ASSERT_LT(kept[k], kept[k + 1]);
    const glm::vec2 a = arc[static_cast<size_t>(kept[k])],
                    b = arc[static_cast<size_t>(kept[k + 1])];
    const glm::vec2 n = glm::vec2(a.y - b.y, b.x - a.x) / std::hypot(b.x - a.x, b.y - a.y);
    for (int i = kept[k] + 1; i < kept[k + 1]; ++i)
      ASSERT_LE(std::fabs(n.x * (arc[static_cast<size_t>(i)].x - a.x) +
                          n.y * (arc[static_cast<size_t>(i)].y - a.y)),
                tolerance * 1.001f);
  }
  EXPECT_LT(kept.size(), 200u);
}

}  // namespace
