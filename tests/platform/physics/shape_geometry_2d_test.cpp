// The point lists the colliders hand to Box2D: welded chains and convex pieces.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/physics2d/shape_geometry_2d.h"
#include "support/case_name.h"

namespace {

using platform::physics2d_detail::ConvexResult;
using platform::physics2d_detail::kChainWeldDistance;
using platform::physics2d_detail::SplitConvex;
using platform::physics2d_detail::WeldChain;

struct WeldCase {
  const char* name;
  std::vector<glm::vec2> in;
  std::vector<glm::vec2> out;
};

class WeldChainTest : public ::testing::TestWithParam<WeldCase> {};

TEST_P(WeldChainTest, KeepsEndsAndDropsCrowdedPoints) {
  std::vector<glm::vec2> out;
  WeldChain(GetParam().in, kChainWeldDistance, out);
  EXPECT_EQ(out, GetParam().out);
  for (size_t i = 1; i < out.size(); ++i)
    EXPECT_GT(glm::length(out[i] - out[i - 1]), 0.005f) << "segment " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeldChainTest,
    ::testing::Values(
        WeldCase{"Spread", {{0, 0}, {1, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}}},
        WeldCase{"Duplicate", {{0, 0}, {0, 0}, {1, 0}}, {{0, 0}, {1, 0}}},
        WeldCase{"RunOfNearPoints",
                 {{0, 0}, {0.004f, 0}, {0.008f, 0}, {0.012f, 0}, {1, 0}},
                 {{0, 0}, {0.008f, 0}, {1, 0}}},
        WeldCase{"LastCrowdsKeptPoint", {{0, 0}, {1, 0}, {1.003f, 0}}, {{0, 0}, {1.003f, 0}}},
        WeldCase{"AllWithinDistance", {{0, 0}, {0.002f, 0}, {0.004f, 0}}, {{0, 0}}},
        WeldCase{"SinglePoint", {{5, 5}}, {{5, 5}}}),
    testing_support::CaseName());

struct ConvexCase {
  const char* name;
  std::vector<glm::vec2> in;
  ConvexResult result;
  size_t pieces;
};

std::vector<glm::vec2> Circle(int n, bool clockwise = false) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < n; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
    points.push_back({std::cos(a), clockwise ? -std::sin(a) : std::sin(a)});
  }
  return points;
}

class SplitConvexTest : public ::testing::TestWithParam<ConvexCase> {};

TEST_P(SplitConvexTest, AcceptsConvexOutlinesInPiecesOfAtMostEight) {
  std::vector<std::vector<glm::vec2>> pieces;
  EXPECT_EQ(SplitConvex(GetParam().in, 8, pieces), GetParam().result);
  ASSERT_EQ(pieces.size(), GetParam().pieces);
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    float twiceArea = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
      const glm::vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
      twiceArea += a.x * b.y - a.y * b.x;
    }
    EXPECT_GT(twiceArea, 0) << "pieces are counter-clockwise";
  }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitConvexTest,
    ::testing::Values(
        ConvexCase{"Square", {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, ConvexResult::kOk, 1},
        ConvexCase{"ClockwiseSquare", {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, ConvexResult::kOk, 1},
        ConvexCase{"Eight", Circle(8), ConvexResult::kOk, 1},
        ConvexCase{"Fifteen", Circle(15), ConvexResult::kOk, 3},  // 6 + 6 + 1 new vertices
        ConvexCase{"ClockwiseTwenty", Circle(20, true), ConvexResult::kOk, 3},
        ConvexCase{"CollinearPointsDropped",
                   {{0, 0},
                    {1, 0},
                    {2, 0},
                    {3, 0},
                    {4, 0},
                    {5, 0},
                    {6, 0},
                    {7, 0},
                    {8, 0},
                    {8, 1},
                    {0, 1}},
                   ConvexResult::kOk,
                   1},
        ConvexCase{"Dart", {{-1, -1}, {0, 0}, {1, -1}, {0, 2}}, ConvexResult::kNotConvex, 0},
        ConvexCase{"Pentagram",
                   {Circle(5)[0], Circle(5)[2], Circle(5)[4], Circle(5)[1], Circle(5)[3]},
                   ConvexResult::kNotConvex,
                   0},
        ConvexCase{"TwoPoints", {{0, 0}, {1, 0}}, ConvexResult::kTooFewPoints, 0},
        ConvexCase{"Flat", {{0, 0}, {1, 0}, {2, 0}}, ConvexResult::kDegenerate, 0},
        ConvexCase{"Tiny", {{0, 0}, {0.001f, 0}, {0, 0.001f}}, ConvexResult::kDegenerate, 0},
        ConvexCase{"NaN", {{0, 0}, {1, 0}, {kNaN, 1}}, ConvexResult::kNotFinite, 0}),
    testing_support::CaseName());

}  // namespace
