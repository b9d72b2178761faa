// The point lists the colliders hand to Box2D: welded chains, their pieces and convex pieces.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include <glm/geometric.hpp>

#include "platform/physics2d/shape_geometry_2d.h"
#include "support/case_name.h"

namespace {

using platform::physics2d_detail::ConvexResult;
using platform::physics2d_detail::kChainWeldDistance;
using platform::physics2d_detail::SplitConvex;
using platform::physics2d_detail::ChainWeld;
using platform::physics2d_detail::WeldChain;

// A fresh weld's points.
std::vector<glm::vec2> Welded(const std::vector<glm::vec2>& points) {
  ChainWeld weld;
  // With no edit given, the weld can reuse nothing, so the result depends on the points alone and
  // can serve as the reference for welds made with an edit.
  WeldChain(weld, points, {}, std::nullopt, kChainWeldDistance);
  return weld.points;
}

struct WeldCase {
  const char* name;
  std::vector<glm::vec2> in;
  std::vector<glm::vec2> out;
};

class WeldChainTest : public ::testing::TestWithParam<WeldCase> {};

TEST_P(WeldChainTest, KeepsEndsAndDropsCrowdedPoints) {
  const std::vector<glm::vec2> out = Welded(GetParam().in);
  EXPECT_EQ(out, GetParam().out);
  // Starting at 1 means a result of a single point, as in AllWithinDistance, has no segment to
  // measure.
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
  // Zero for every refused outline: a refusal must leave no pieces behind.
  size_t pieces;
};

// Corners on the unit circle, starting at (1, 0); negating y reverses the winding without changing
// the shape.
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
  // For refused outlines this expects an empty list, and the loop below then checks nothing.
  ASSERT_EQ(pieces.size(), GetParam().pieces);
  for (const auto& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    // Shoelace sum, positive for counter-clockwise order. Each side of the square from (-1, -1) to
    // (1, 1) adds 2, giving 8, twice its area of 4; the same corners clockwise would give -8. The
    // clockwise cases therefore pass only if their order is turned round.
    float twiceArea = 0;
    for (size_t i = 0; i < piece.size(); ++i) {
      const glm::vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
      twiceArea += a.x * b.y - a.y * b.x;
    }
    EXPECT_GT(twiceArea, 0) << "pieces are counter-clockwise";
  }
}

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Cutting n corners into pieces that share one corner takes n - 2 triangles, at most six to a
// piece of eight: 15 corners give 13 triangles and 3 pieces, 20 give 18 and also 3.
// CollinearPointsDropped has 11 points but only 4 corners, so one piece is enough. Pentagram turns
// the same way at every corner but goes round twice, so checking the direction of the turns alone
// would not refuse it.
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

namespace {

using platform::physics2d_detail::ChainPieces;
using platform::physics2d_detail::EditBetween;
using platform::physics2d_detail::PlanChainPieces;

// A chain of `n` points along x, point k at x = k + shift.
std::vector<glm::vec2> Line(size_t n, float shift = 0) {
  std::vector<glm::vec2> points;
  for (size_t k = 0; k < n; ++k) points.emplace_back(static_cast<float>(k) + shift, 0);
  return points;
}

// Works on its own copy, so the caller's list stays as it was. `first` may equal the size when
// nothing is removed, which appends; `first + removed` must not pass the end.
std::vector<glm::vec2> Replaced(std::vector<glm::vec2> points, size_t first, size_t removed,
                                std::vector<glm::vec2> inserted) {
  const auto at = points.begin() + static_cast<long>(first);
  points.erase(at, at + static_cast<long>(removed));
  // The position is computed afresh because the erase invalidates `at`.
  points.insert(points.begin() + static_cast<long>(first), inserted.begin(), inserted.end());
  return points;
}

struct PieceCase {
  const char* name;
  std::vector<glm::vec2> now;  // the change of a 100-point chain built in pieces of 16
  // Old pieces that can stay, counted from the start and from the end of the chain.
  size_t keptFront, keptBack;
};

class ChainPiecesTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ChainPiecesTest, RemakesOnlyThePiecesHoldingAChangedPoint) {
  constexpr size_t kSegments = 16;
  const std::vector<glm::vec2> old = Line(100);
  const ChainPieces built = PlanChainPieces({}, EditBetween({}, old), old.size(), kSegments);
  // Neighbouring pieces share a point: the first covers points 0 to 14, the second 14 to 28. These
  // starts leave two segments of room below the limit of 16, and the last piece runs from 84 to
  // 99, which is 15 segments.
  ASSERT_EQ(built.starts, (std::vector<size_t>{0, 14, 28, 42, 56, 70, 84}));
  const std::vector<glm::vec2>& now = GetParam().now;
  const ChainPieces plan =
      PlanChainPieces(built.starts, EditBetween(old, now), now.size(), kSegments);
  EXPECT_EQ(plan.keptFront, GetParam().keptFront);
  EXPECT_EQ(plan.keptBack, GetParam().keptBack);

  // The pieces cover the new chain end to end, none longer than allowed.
  ASSERT_FALSE(plan.starts.empty());
  EXPECT_EQ(plan.starts.front(), 0u);
  for (size_t k = 0; k < plan.starts.size(); ++k) {
    // Only starts are stored, so a piece ends where the next one starts, and the last ends at the
    // chain's final point.
    const size_t end = k + 1 < plan.starts.size() ? plan.starts[k + 1] : now.size() - 1;
    EXPECT_GT(end, plan.starts[k]) << "piece " << k;
    EXPECT_LE(end - plan.starts[k], kSegments) << "piece " << k;
  }
  // Kept pieces hold the same points as before.
  auto piece = [](const std::vector<glm::vec2>& points, const std::vector<size_t>& starts,
                  size_t k) {
    const size_t end = k + 1 < starts.size() ? starts[k + 1] : points.size() - 1;
    // The extra one includes the end point, which the next piece holds too.
    return std::vector<glm::vec2>(points.begin() + static_cast<long>(starts[k]),
                                  points.begin() + static_cast<long>(end) + 1);
  };
  // Back pieces are matched from the end because an edit shifts their indices. After one point is
  // added at the front, the piece that started at 14 starts at 15 but holds the same points.
  const size_t oldCount = built.starts.size(), newCount = plan.starts.size();
  for (size_t k = 0; k < plan.keptFront; ++k)
    EXPECT_EQ(piece(now, plan.starts, k), piece(old, built.starts, k)) << "front piece " << k;
  for (size_t k = 1; k <= plan.keptBack; ++k)
    EXPECT_EQ(piece(now, plan.starts, newCount - k), piece(old, built.starts, oldCount - k))
        << "back piece " << k;
}

// Point 40 lies in the piece from 28 to 42, so moving it keeps 2 pieces in front and 4 behind.
// Removing points 38 to 45 also touches the piece from 42 to 56, leaving 3 behind. With nothing
// changed, all 7 count as front pieces and none is counted twice.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChainPiecesTest,
    ::testing::Values(
        PieceCase{"NothingChanged", Line(100), 7, 0},
        PieceCase{"OnePointMoved", Replaced(Line(100), 40, 1, {{40, -1}}), 2, 4},
        PieceCase{"PointsAddedInsideAPiece", Replaced(Line(100), 40, 1, {{40, -1}, {40.5f, -1}}),
                  2, 4},
        PieceCase{"PointsRemovedAcrossTwoPieces", Replaced(Line(100), 38, 8, {}), 2, 3},
        // Point 42 starts a piece and ends the one before: both hold it.
        PieceCase{"APiecesFirstPointMoved", Replaced(Line(100), 42, 1, {{42, -1}}), 2, 3},
        PieceCase{"AddedBetweenTwoPieces", Replaced(Line(100), 42, 0, {{41.5f, -1}}), 2, 4},
        PieceCase{"AddedAtTheFront", Replaced(Line(100), 0, 0, {{-1, 0}}), 0, 6},
        PieceCase{"AddedAtTheEnd", Replaced(Line(100), 100, 0, {{100, 0}}), 6, 0},
        PieceCase{"AllMoved", Line(100, 0.5f), 0, 0},
        PieceCase{"ManyAddedInOnePiece",
                  Replaced(Line(100), 50, 1, std::vector<glm::vec2>(40, glm::vec2(50, -1))), 3,
                  3}),
    testing_support::CaseName{});

TEST(ChainPieces, AChainOfFewerThanTwoPointsHasNoPieces) {
  const std::vector<glm::vec2> old = Line(20);
  const ChainPieces built = PlanChainPieces({}, EditBetween({}, old), old.size(), 16);
  // A piece needs at least one segment, so a single point gives none, even when the chain had
  // pieces before.
  EXPECT_TRUE(PlanChainPieces(built.starts, EditBetween(old, Line(1)), 1, 16).starts.empty());
  EXPECT_TRUE(PlanChainPieces({}, {}, 0, 16).starts.empty());
}

}  // namespace

namespace {

using platform::physics2d_detail::ChainFrame;
using platform::physics2d_detail::PointsEdit;

// A crowded wave of `n` points 0.0005 apart along x, points [from, to) raised by `lift`.
std::vector<glm::vec2> Wave(size_t n, size_t from = 0, size_t to = 0, float lift = 0) {
  std::vector<glm::vec2> points;
  for (size_t k = 0; k < n; ++k) {
    // Computed from k rather than summed up, so points outside the raised stretch are bit for bit
    // equal between two waves, as the exact comparisons of the edits need.
    const float x = 0.0005f * static_cast<float>(k);
    // With the default empty range no point is raised.
    points.emplace_back(x, 0.1f * std::sin(6 * x) + (k >= from && k < to ? lift : 0));
  }
  return points;
}

// Ends kept, points where they came from (through `frame`), in order and spaced out.
void ExpectSoundWeld(const std::vector<glm::vec2>& in, const ChainWeld& weld,
                     const ChainFrame& frame = {}) {
  ASSERT_GE(weld.points.size(), 2u);
  ASSERT_EQ(weld.from.size(), weld.points.size());
  EXPECT_EQ(weld.from.front(), 0u);
  EXPECT_EQ(weld.from.back(), in.size() - 1);
  for (size_t i = 0; i < weld.points.size(); ++i) {
    // Stops here on a bad index, before it is used to read `in`.
    ASSERT_LT(weld.from[i], in.size()) << "point " << i;
    // Exact equality: a kept point is an input point put through the frame, never an average of
    // crowded ones.
    EXPECT_EQ(weld.points[i], frame(in[weld.from[i]])) << "point " << i;
    if (i == 0) continue;
    EXPECT_GT(weld.from[i], weld.from[i - 1]) << "point " << i;
    EXPECT_GT(glm::length(weld.points[i] - weld.points[i - 1]), kChainWeldDistance)
        << "segment " << i;
  }
}

// The edit a weld reports claims no point the same that is not.
void ExpectTrueEdit(const std::vector<glm::vec2>& before, const std::vector<glm::vec2>& after,
                    const PointsEdit& edit) {
  ASSERT_EQ(edit.oldCount, before.size());
  // Head and tail may not overlap in either list; this also keeps the indices below in range. An
  // edit that claims fewer equal points than there are still passes.
  ASSERT_LE(edit.head + edit.tail, std::min(before.size(), after.size()));
  for (size_t k = 0; k < edit.head; ++k) EXPECT_EQ(before[k], after[k]) << "head " << k;
  // Counted from the end, since the two lists may differ in length.
  for (size_t k = 1; k <= edit.tail; ++k)
    EXPECT_EQ(before[before.size() - k], after[after.size() - k]) << "tail " << k;
}

// How many kept points of `b` differ from `a` between their common head and tail.
size_t Differing(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
  const PointsEdit edit = EditBetween(a, b);
  // Counts the whole stretch between head and tail, including any equal points inside it. It is 0
  // when `b` only lost points.
  return b.size() - edit.head - edit.tail;
}

// `weld` of `before` welded again for `now`, the edit between them given.
ChainWeld Again(ChainWeld weld, const std::vector<glm::vec2>& before,
                const std::vector<glm::vec2>& now) {
  // Copied first because WeldChain rewrites the weld in place. The edit passed in compares the
  // input lists, while the one returned compares the kept points before and after.
  const std::vector<glm::vec2> old = weld.points;
  const PointsEdit edit = WeldChain(weld, now, {}, EditBetween(before, now), kChainWeldDistance);
  ExpectTrueEdit(old, weld.points, edit);
  return weld;
}

TEST(WeldChainWithAnEdit, AChangeInACrowdedListMovesOnlyTheKeptPointsNearIt) {
  const std::vector<glm::vec2> old = Wave(2000);
  ChainWeld welded;
  WeldChain(welded, old, {}, std::nullopt, kChainWeldDistance);
  EXPECT_EQ(Again({}, {}, old).points, welded.points) << "with nothing before, a fresh weld";

  // Forty points raised near the middle: a fresh weld of the rest shifts along the whole tail.
  const std::vector<glm::vec2> cut = Wave(2000, 900, 940, 0.01f);
  const ChainWeld again = Again(welded, old, cut);
  ExpectSoundWeld(cut, again);
  // A fresh weld picks each point by its distance from the one kept before, so one different
  // choice carries on down the list. The weld made with the edit has to fall back onto the old
  // kept points soon after the change.
  EXPECT_GT(Differing(welded.points, Welded(cut)), 50u);
  EXPECT_LE(Differing(welded.points, again.points), 8u);

  // Again on top of that weld, and with both ends moved.
  std::vector<glm::vec2> second = cut;
  // A stretch well before the first change, so the earlier weld is tested as a starting point too.
  for (size_t k = 300; k < 320; ++k) second[k].y -= 0.02f;
  const ChainWeld twice = Again(again, cut, second);
  ExpectSoundWeld(second, twice);
  EXPECT_LE(Differing(again.points, twice.points), 8u);
  std::vector<glm::vec2> ends = second;
  ends.front().y += 0.02f;
  ends.back().y += 0.02f;
  // The new last point is only 0.001 from the old one, so the old end has to give way to it. With
  // the first and last points both different, the edit has no common head or tail.
  ends.push_back(ends.back() + glm::vec2(0.001f, 0));
  ExpectSoundWeld(ends, Again(twice, second, ends));
}

// Splices anywhere, of any size, into crowded and spread stretches, in a rotated and shifted
// frame, each told by an edit as tight as the change or (as after several changes) looser.
TEST(WeldChainWithAnEdit, FollowsEverySpliceWithASoundWeldAndATrueEdit) {
  // The first two vectors have length 1 and are at right angles (0.8 * -0.6 + 0.6 * 0.8 = 0), so
  // turning by them keeps distances. Every weld below uses this same frame, because the kept
  // points are stored after it is applied.
  const ChainFrame frame{{0.8f, 0.6f}, {-0.6f, 0.8f}, {0.25f, -1.5f}, {0.01f, 0.02f}};
  // A fixed seed repeats the same splices on each run, so a failing round can be reproduced.
  std::mt19937 random(7);
  auto below = [&](size_t n) { return n == 0 ? 0 : static_cast<size_t>(random() % n); };
  std::vector<glm::vec2> points = Wave(600);
  ChainWeld weld;
  WeldChain(weld, points, frame, std::nullopt, kChainWeldDistance);
  ExpectSoundWeld(points, weld, frame);
  // Stops at the first failure, since each round builds on the weld of the one before.
  for (int round = 0; round < 400 && !::testing::Test::HasFailure(); ++round) {
    // `first` can equal n, which makes the splice an append.
    const size_t n = points.size(), first = below(n + 1);
    const size_t removed = std::min(below(30), n - first);
    std::vector<glm::vec2> inserted;
    const glm::vec2 at = points[std::min(first, n - 1)];
    const float spread = round % 3 == 0 ? 0.0004f : 0.01f;  // crowded or clear of each other
    // Testing before the decrement lets the unsigned k reach 0 without wrapping. The points go in
    // from the farthest to the nearest, so the inserted stretch runs backwards along x.
    for (size_t k = below(30); k-- > 0;)
      inserted.push_back(at + spread * glm::vec2(static_cast<float>(k), below(5) - 2.0f));
    // Skips splices that leave fewer than the two points a chain needs. Neither `points` nor
    // `weld` has changed yet, so the next round starts from a matching pair.
    if (n - removed + inserted.size() < 2) continue;
    std::vector<glm::vec2> now = points;
    now.erase(now.begin() + static_cast<long>(first),
              now.begin() + static_cast<long>(first + removed));
    now.insert(now.begin() + static_cast<long>(first), inserted.begin(), inserted.end());
    // Tight edit: with n = 600, first = 100 and removed = 20 it is head 100, tail 480, old count
    // 600.
    PointsEdit edit{first, n - first - removed, n};
    if (round % 4 == 1) {
      // Takes off between 0 and the whole head, so the count cannot wrap; the edit stays true but
      // claims less.
      edit.head -= below(edit.head + 1);
      edit.tail -= below(edit.tail + 1);
    }
    const std::vector<glm::vec2> old = weld.points;
    const PointsEdit change = WeldChain(weld, now, frame, edit, kChainWeldDistance);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    ExpectSoundWeld(now, weld, frame);
    ExpectTrueEdit(old, weld.points, change);
    // Moved only after the checks have read `now`; the next edit must be relative to the list the
    // weld was last made from.
    points = std::move(now);
  }
}

}  // namespace
