/*
 * Pins down how the box stores its corners and when two boxes count as overlapping. The
 * constructor sorts its corners and widens the box, while the setters store what they are given,
 * so the overlap cases use a setter to get exact edges. Those cases run as a table, each against
 * the same unit square.
 */
#include "turning/bounding_box.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"

namespace {

using spindle::BoundingBox;

// Compares within a few float steps, since sums such as 1 + 0.01 are rounded.
void ExpectVecNear(glm::vec2 actual, glm::vec2 expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
}

TEST(BoundingBoxTest, ConstructorOrdersTheCornersAndAddsTheMargin) {
  // Any pair of opposite corners, in either order, gives the same box.
  const glm::vec2 corners[][2] = {{{1, 1}, {0, 0}}, {{0, 0}, {1, 1}}, {{1, 0}, {0, 1}}};
  for (const auto& pair : corners) {
    const BoundingBox box(pair[0], pair[1]);
    ExpectVecNear(box.pointA, {-0.01f, -0.01f});
    ExpectVecNear(box.pointB, {1.01f, 1.01f});
  }
}

TEST(BoundingBoxTest, SettersKeepTheCornersAsPassed) {
  BoundingBox box;
  // Reversed corners stay reversed here, so a caller of the setters has to pass the lower corner
  // first to get an ordered box.
  box.SetPoints({1, 1}, {0, 0}, 0);
  EXPECT_EQ(box.pointA, glm::vec2(1, 1));
  EXPECT_EQ(box.pointB, glm::vec2(0, 0));
  // The margin is subtracted from the first point and added to the second: 0 - 0.5 and 2 + 0.5 in
  // x. These values are exact in binary, so plain equality holds.
  box.SetPoints({0, 0}, {2, 1}, 0.5f);
  EXPECT_EQ(box.pointA, glm::vec2(-0.5f, -0.5f));
  EXPECT_EQ(box.pointB, glm::vec2(2.5f, 1.5f));
  box.SetPointNoBias({3, 2}, {-1, -2});
  EXPECT_EQ(box.pointA, glm::vec2(3, 2));
  EXPECT_EQ(box.pointB, glm::vec2(-1, -2));
}

struct OverlapCase {
  std::string name;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
  glm::vec2 otherA, otherB;
  bool overlap;
};

class OverlapTest : public testing::TestWithParam<OverlapCase> {
 protected:
  // The constructor's margin would make the touching cases overlap by 0.02 and hide whether a
  // shared edge counts.
  static BoundingBox Box(glm::vec2 a, glm::vec2 b) {
    BoundingBox box;
    box.SetPointNoBias(a, b);
    return box;
  }
  const BoundingBox unit_ = Box({0, 0}, {1, 1});
};

// Touching counts as overlap. In Crossing neither box has a corner inside the other, so a test of
// corners alone would miss it.
INSTANTIATE_TEST_SUITE_P(Cases, OverlapTest,
                         testing::Values(OverlapCase{"Left", {-2, 0}, {-0.5f, 1}, false},
                                         OverlapCase{"Right", {1.5f, 0}, {2, 1}, false},
                                         OverlapCase{"Below", {0, -2}, {1, -0.1f}, false},
                                         OverlapCase{"Above", {0, 1.1f}, {1, 2}, false},
                                         OverlapCase{"TouchingEdge", {1, 0}, {2, 1}, true},
                                         OverlapCase{"TouchingCorner", {-1, -1}, {0, 0}, true},
                                         OverlapCase{"Inside", {0.2f, 0.2f}, {0.4f, 0.4f}, true},
                                         OverlapCase{"Around", {-1, -1}, {2, 2}, true},
                                         OverlapCase{"Crossing", {0.5f, -1}, {0.6f, 2}, true}),
                         testing_support::CaseName());

TEST_P(OverlapTest, IsSymmetric) {
  const OverlapCase& c = GetParam();
  const BoundingBox other = Box(c.otherA, c.otherB);
  EXPECT_EQ(unit_.Overlap(other), c.overlap);
  // Swapping the operands also turns Inside into Around, so containment is checked from both
  // sides.
  EXPECT_EQ(other.Overlap(unit_), c.overlap);
}

}  // namespace
