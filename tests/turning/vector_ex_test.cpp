/*
 * Checks the conversions between float world coordinates and the fixed-point integers used for
 * polygon clipping, where one world unit is a million integer units. Point conversions come first,
 * then the list conversions built on the same rule, and then the geometry helpers for areas, cross
 * products, rounded boards and lines. Most of the checks are tables of named cases run through one
 * parameterised test, so a new edge case usually needs just another row.
 */
#include "turning/vector_ex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

using spindle::IntPoint;
using spindle::IntPolygon;
using spindle::VectorEx;

struct ToIntCase {
  std::string name;
  // GoogleTest finds this friend through the argument's type and prints the case's name in
  // failures instead of the raw bytes of the struct.
  friend void PrintTo(const ToIntCase& c, std::ostream* os) { *os << c.name; }
  glm::vec2 world;
  IntPoint expected;
};

class ToVector2iTest : public testing::TestWithParam<ToIntCase> {};

// The product is rounded to float first and then truncated toward zero: a double product would
// give 699999 for 0.7, floor would give −2 for −1.5 and rounding would give 2000001 for 2000000.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToVector2iTest,
    testing::Values(
        ToIntCase{"FloatProductThenTruncate", {1.5f, -2.0000004f}, {1500000, -2000000}},
        ToIntCase{"NegativeTruncatesTowardZero", {-0.0000015f, 0.0000015f}, {-1, 1}},
        ToIntCase{"HalfwayTruncatesBothSigns", {2.0000004f, -2.0000004f}, {2000000, -2000000}},
        ToIntCase{"FloatRoundingUpIsKept", {0.7f, -0.9f}, {700000, -900000}},
        ToIntCase{"BeyondFloatIntegerSpacing", {8.388609f, -8.388609f}, {8388609, -8388609}}),
    testing_support::CaseName());

// Traced for 0.7: the nearest float is about 0.69999999, and its product with a million,
// 699999.99, rounds to 700000 as a float before the truncation. Changing the order or the
// precision of these steps would shift points by one unit.
TEST_P(ToVector2iTest, MatchesTheFixedPointRule) {
  const ToIntCase& c = GetParam();
  const IntPoint from2 = VectorEx::ToVector2i(c.world);
  const IntPoint from3 = VectorEx::ToVector2i(glm::vec3(c.world, 123.0f));
  EXPECT_EQ(from2.X, c.expected.X);
  EXPECT_EQ(from2.Y, c.expected.Y);
  EXPECT_EQ(from3.X, c.expected.X) << "z must be ignored";
  EXPECT_EQ(from3.Y, c.expected.Y) << "z must be ignored";
}

TEST(VectorExTest, IntegerPointsConvertBackExactly) {
  // Both coordinates, 1.5 and -2, are exact in binary, which is why plain equality is fair here;
  // most decimal fractions would come back rounded.
  const IntPoint p(1500000, -2000000);
  EXPECT_EQ(VectorEx::ToVector2(p), glm::vec2(1.5f, -2.0f));
  EXPECT_EQ(VectorEx::ToVector3(p), glm::vec3(1.5f, -2.0f, 0.0f));
  EXPECT_EQ(VectorEx::ToVector3(glm::vec2(1, 2), 3.0f), glm::vec3(1, 2, 3));
  EXPECT_EQ(VectorEx::ToVector2(glm::vec3(1, 2, 3)), glm::vec2(1, 2));
}

TEST(VectorExTest, ToPolygonKeepsOrReversesTheOrderAndNeverCloses) {
  const std::vector<glm::vec2> points{{0, 0}, {1, 0}, {1, 1}};
  const IntPolygon forward = VectorEx::ToPolygon(points, false);
  const IntPolygon backward = VectorEx::ToPolygon(points, true);
  // Three points in, three out: the first point is not repeated at the end, in either order.
  ASSERT_EQ(forward.size(), 3u);
  ASSERT_EQ(backward.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(forward[k], VectorEx::ToVector2i(points[k]));
    EXPECT_EQ(backward[k], VectorEx::ToVector2i(points[2 - k]));
  }
}

// The three list conversions share one rule; each case names the source indices expected.
struct OrderCase {
  std::string name;
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
  bool closed;
  bool inverse;
  // Closing comes after reversing: it repeats the first element written, so the reversed ring ends
  // in 2 again and not in 0.
  std::vector<int> order;
};

class RingOrderTest : public testing::TestWithParam<OrderCase> {
 protected:
  // Three different points, so any wrong order or wrong closing element shows up as a mismatch.
  const IntPolygon ring_{{1000000, 0}, {2000000, 500000}, {-3000000, 4000000}};  // A, B, C
};

INSTANTIATE_TEST_SUITE_P(Cases, RingOrderTest,
                         testing::Values(OrderCase{"Plain", false, false, {0, 1, 2}},
                                         OrderCase{"Inverse", false, true, {2, 1, 0}},
                                         OrderCase{"Closed", true, false, {0, 1, 2, 0}},
                                         OrderCase{"ClosedInverse", true, true, {2, 1, 0, 2}}),
                         testing_support::CaseName());

TEST_P(RingOrderTest, AllListConversionsFollowTheOrder) {
  const OrderCase& c = GetParam();
  const auto array2 = VectorEx::ToVector2Array(ring_, c.closed, c.inverse);
  const auto array3 = VectorEx::ToVector3Array(ring_, c.closed, c.inverse);
  const auto list2 = VectorEx::ToVector2List(ring_, c.closed, c.inverse);
  ASSERT_EQ(array2.size(), c.order.size());
  ASSERT_EQ(array3.size(), c.order.size());
  ASSERT_EQ(list2.size(), c.order.size());
  for (std::size_t k = 0; k < c.order.size(); ++k) {
    const IntPoint& source = ring_[static_cast<std::size_t>(c.order[k])];
    EXPECT_EQ(array2[k], VectorEx::ToVector2(source)) << "element " << k;
    EXPECT_EQ(array3[k], VectorEx::ToVector3(source)) << "element " << k;
    EXPECT_EQ(list2[k], VectorEx::ToVector2(source)) << "element " << k;
  }
}

struct AreaCase {
  std::string name;
  friend void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }
  std::vector<glm::vec2> points;
  // Twice the enclosed area and without a sign: the unit square gives 2 in both directions.
  float doubledArea;
};

class AreaTest : public testing::TestWithParam<AreaCase> {};

// The offset triangle has base 4 and height 2, so the doubled area is 8. Its terms are -12, 24
// and, for the closing edge, -4; without the last the sum would be 12. Repeating the first point,
// as in the closed square, adds a term of zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, AreaTest,
    testing::Values(AreaCase{"SquareCounterClockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 2},
                    AreaCase{"SquareClockwise", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, 2},
                    AreaCase{"SquareClosed", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, 2},
                    // Away from the origin the closing term matters: dropping it changes the sum.
                    AreaCase{"OffsetTriangle", {{2, 3}, {6, 3}, {2, 5}}, 8},
                    AreaCase{"TwoPoints", {{0, 0}, {1, 1}}, 0}, AreaCase{"Empty", {}, 0}),
    testing_support::CaseName());

TEST_P(AreaTest, IsTheDoubledShoelaceSum) {
  EXPECT_FLOAT_EQ(VectorEx::Area(GetParam().points), GetParam().doubledArea);
}

TEST(VectorExTest, CrossAndUnitAngleTurnCounterClockwise) {
  const float angle = 0.3f;
  // For unit vectors the cross product is the sine of the angle from the first to the second,
  // hence 1 for a quarter turn ahead and -1 when swapped. With a scalar the result is (-s·y, s·x),
  // so (1, 2) and 3 give (-6, 3).
  const glm::vec2 u = VectorEx::UnitAngle(angle);
  const glm::vec2 v = VectorEx::UnitAngle(angle + std::numbers::pi_v<float> / 2);
  EXPECT_NEAR(u.x, std::cos(0.3), 1e-6);
  EXPECT_NEAR(u.y, std::sin(0.3), 1e-6);
  EXPECT_NEAR(VectorEx::Cross(u, v), 1.0f, 1e-6f) << "v lies a quarter turn ahead of u";
  EXPECT_NEAR(VectorEx::Cross(v, u), -1.0f, 1e-6f);
  // Cross(A, s) is A turned a quarter turn counter-clockwise and scaled by s.
  EXPECT_EQ(VectorEx::Cross(glm::vec2(1, 2), 3.0f), glm::vec2(-6, 3));
}

class BoardPolygonTest : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Segments, BoardPolygonTest, testing::Values(1, 2, 5, 16));

TEST_P(BoardPolygonTest, IsACounterClockwiseRoundedRectangle) {
  const int segment = GetParam();
  const float width = 0.4f, height = 0.2f, radius = 0.05f;
  const IntPolygon board = VectorEx::GenerateBoardPolygons(width, height, radius, segment);
  // Each of the four corners contributes an arc of segment + 1 points, so 5 segments give 24.
  ASSERT_EQ(board.size(), static_cast<std::size_t>(4 * (segment + 1)));
  // Clipper reports true for a ring of positive area, which is counter-clockwise with y pointing
  // up.
  EXPECT_TRUE(ClipperLib::Orientation(board));

  // The outline reaches `radius` beyond the rectangle of corner centres on every side.
  auto [minX, maxX] =
      std::minmax_element(board.begin(), board.end(), [](auto& p, auto& q) { return p.X < q.X; });
  auto [minY, maxY] =
      std::minmax_element(board.begin(), board.end(), [](auto& p, auto& q) { return p.Y < q.Y; });
  const double s = VectorEx::float2int64;
  // For these sizes the edge lies at 0.4 / 2 + 0.05 = 0.25, or 250000 units; the tolerance of 2
  // absorbs float rounding and truncation. Even one segment reaches it, because every arc starts
  // and ends on an axis direction.
  EXPECT_NEAR(static_cast<double>(maxX->X), (width / 2 + radius) * s, 2);
  EXPECT_NEAR(static_cast<double>(minX->X), -(width / 2 + radius) * s, 2);
  EXPECT_NEAR(static_cast<double>(maxY->Y), (height / 2 + radius) * s, 2);
  EXPECT_NEAR(static_cast<double>(minY->Y), -(height / 2 + radius) * s, 2);

  // Each arc starts on its corner's side at the arc's first angle: right, top, left, bottom.
  const std::size_t arc = static_cast<std::size_t>(segment) + 1;
  // The first arc starts at angle 0, where cosine and sine are exactly 1 and 0, so this point can
  // be compared exactly.
  EXPECT_EQ(board[0], VectorEx::ToVector2i(glm::vec2(width / 2 + radius, height / 2)));
  EXPECT_NEAR(static_cast<double>(board[arc].Y), (height / 2 + radius) * s, 2);
  EXPECT_NEAR(static_cast<double>(board[2 * arc].X), -(width / 2 + radius) * s, 2);
  EXPECT_NEAR(static_cast<double>(board[3 * arc].Y), -(height / 2 + radius) * s, 2);
}

TEST(VectorExTest, BoardWithNegativeSegmentsIsEmpty) {
  // The count 4 × (segment + 1) is already zero at -1, so there is no point to write.
  EXPECT_TRUE(VectorEx::GenerateBoardPolygons(1, 1, 0.1f, -1).empty());
}

struct WorldLineCase {
  std::string name;
  friend void PrintTo(const WorldLineCase& c, std::ostream* os) { *os << c.name; }
  glm::vec2 p1, p2;
  // In degrees, from -90 for south to 180 for west, measured counter-clockwise from east.
  float angle;
  glm::vec2 probe;
  // Never negative: the east probe lies left of its line and the diagonal one right of it, yet
  // both expect a positive value.
  float distance;
};

class WorldLineTest : public testing::TestWithParam<WorldLineCase> {};

INSTANTIATE_TEST_SUITE_P(Cases, WorldLineTest,
                         testing::Values(WorldLineCase{"East", {0, 1}, {5, 1}, 0, {3, 3}, 2},
                                         WorldLineCase{"North", {2, 0}, {2, 4}, 90, {-1, 7}, 3},
                                         WorldLineCase{"West", {1, -1}, {-3, -1}, 180, {0, 0}, 1},
                                         WorldLineCase{"South", {1, 1}, {1, 0}, -90, {1, 9}, 0},
                                         WorldLineCase{
                                             "Diagonal", {0, 0}, {3, 4}, 53.130102f, {4, -3}, 5}),
                         testing_support::CaseName());

TEST_P(WorldLineTest, IsNormalisedAndMeasuresDistance) {
  const WorldLineCase& c = GetParam();
  const VectorEx::Line line(c.p1, c.p2);
  // (a, b) has to be a unit normal, otherwise the distances below would be scaled by its length.
  EXPECT_NEAR(line.a * line.a + line.b * line.b, 1.0f, 1e-6f);
  EXPECT_NEAR(line.GetDistance(c.p1), 0.0f, 1e-6f);
  EXPECT_NEAR(line.GetDistance(c.p2), 0.0f, 1e-6f);
  EXPECT_NEAR(line.angle, c.angle, 1e-4f);
  EXPECT_NEAR(line.GetDistance(c.probe), c.distance, 1e-5f);
}

TEST(VectorExTest, IntegerLineMeasuresInIntegerUnits) {
  // Squares of these differences overflow 32 bits: the sum is formed in 64.
  const IntPoint p1(-100000000, 100000000);
  // The differences are 3·10⁸ and 4·10⁸, so the length is 5·10⁸ and the normal (-4, 3) / 5 =
  // (-0.8, 0.6).
  const IntPoint p2(200000000, 500000000);  // direction (3, 4) × 10⁸
  const VectorEx::Line line(p1, p2);
  EXPECT_NEAR(line.a, -0.8f, 1e-6f);
  EXPECT_NEAR(line.b, 0.6f, 1e-6f);
  // A line made from integer points leaves its angle at 0, although this one climbs at about 53
  // degrees; take the angle only from lines made from world points.
  EXPECT_EQ(line.angle, 0.0f);
  EXPECT_NEAR(line.GetDistance(p2), 0.0f, 100.0f);  // float accuracy at 10⁸ integer units
  // Five world units along the normal from p1: (−0.8, 0.6) × 5·10⁶.
  EXPECT_NEAR(line.GetDistance(IntPoint(-104000000, 103000000)), 5000000.0f, 100.0f);
}

}  // namespace
