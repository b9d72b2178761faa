// A cut taken on the window of the wood under the chisel leaves exactly the ring the
// whole-polygon difference leaves, reports the stretch it changed, and declines the cuts the
// window cannot stand for.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "support/carved_profiles.h"
#include "turning/chisel.h"
#include "turning/vector_ex.h"
#include "turning/wood_difference.h"
#include "turning/wood_shape_controller.h"

namespace {

using spindle::IntPolygon;
using spindle::SpanChange;

IntPolygon::value_type Point(float x, float y) {
  return spindle::VectorEx::ToVector2i(glm::vec2(x, y));
}

// The unit blank at the origin in the wood's ring form.
IntPolygon Blank() {
  return {Point(-0.5f, 0), Point(-0.5f, -1), Point(0.5f, -1), Point(0.5f, 0)};
}

IntPolygon Rect(float x0, float y0, float x1, float y1) {
  return {Point(x0, y0), Point(x1, y0), Point(x1, y1), Point(x0, y1)};
}

// The whole-polygon cut when it leaves one ring, in the ring form.
std::optional<IntPolygon> WholeCut(const IntPolygon& ring, const IntPolygon& clip) {
  ClipperLib::Paths solution = spindle::WoodDifference(ring, clip);
  if (solution.size() != 1) return std::nullopt;
  spindle::WoodShapeController::ToCanonicalRing(solution.front());
  return solution.front();
}

// The area a chisel outline sweeps from `from` to `to`, as the chisel builds it.
IntPolygon Sweep(const std::vector<glm::vec2>& outline, glm::vec2 from, glm::vec2 to) {
  spindle::Chisel chisel;
  chisel.basePolygon = outline;
  chisel.BuildClipPolygon(from, to);
  return chisel.Polygon();
}

std::vector<glm::vec2> SquareChisel() {
  return {{-0.1f, 0}, {0.1f, 0}, {0.1f, 0.2f}, {-0.1f, 0.2f}};
}

std::vector<glm::vec2> RoundChisel() {
  std::vector<glm::vec2> outline{{-0.1f, 0}, {0.1f, 0}};
  for (int k = 0; k <= 8; ++k) {
    const float a = 3.14159265f * static_cast<float>(k) / 8;
    outline.emplace_back(0.1f * std::cos(a), 0.1f + 0.1f * std::sin(a));
  }
  return outline;
}

// The deepest the wood reaches within `reach` of x (the least y of its vertices there).
float Surface(const IntPolygon& ring, float x, float reach) {
  float surface = 0;
  for (const auto& p : ring) {
    const glm::vec2 v = spindle::VectorEx::ToVector2(p);
    if (std::fabs(v.x - x) < reach) surface = std::min(surface, v.y);
  }
  return surface;
}

// Checks the window against the whole difference; returns the ring after the cut.
IntPolygon CheckCut(const IntPolygon& ring, const IntPolygon& clip, int& windowed) {
  IntPolygon cut = ring;
  bool ordered = spindle::IsOrdered(ring);
  const std::optional<SpanChange> change = spindle::CutInWindow(cut, clip, ordered);
  EXPECT_EQ(ordered, spindle::IsOrdered(cut));
  const std::optional<IntPolygon> whole = WholeCut(ring, clip);
  if (!change) {
    EXPECT_EQ(cut, ring) << "a declined cut leaves the ring alone";
    return whole ? *whole : ring;
  }
  ++windowed;
  EXPECT_TRUE(whole.has_value()) << "the window kept one ring where the whole polygon parts";
  if (!whole) return cut;
  EXPECT_EQ(cut, *whole);
  // Outside the reported stretch the ring is as it was.
  EXPECT_EQ(cut.size() + change->removed, ring.size() + change->inserted);
  EXPECT_TRUE(std::equal(ring.begin(), ring.begin() + static_cast<long>(change->first), cut.begin()));
  EXPECT_TRUE(std::equal(ring.begin() + static_cast<long>(change->first + change->removed),
                         ring.end(),
                         cut.begin() + static_cast<long>(change->first + change->inserted)));
  return cut;
}

struct Profile {
  std::string name;
  int points;
  bool jagged;
};

class WindowedCutTest : public ::testing::TestWithParam<Profile> {};

// Carves along the bench's profiles with both chisels: straight up into the wood, across it,
// and diagonally, each cut on the ring the last one left.
TEST_P(WindowedCutTest, EqualsTheWholeDifferenceAlongACarvedProfile) {
  const Profile& profile = GetParam();
  IntPolygon ring =
      *WholeCut(Blank(), testing_support::CarvePolygon(profile.points, profile.jagged));
  int cuts = 0, windowed = 0;
  for (const auto& outline : {SquareChisel(), RoundChisel()}) {
    for (float x = -0.62f; x <= 0.62f; x += 0.0173f) {
      SCOPED_TRACE("x " + std::to_string(x));
      const float top = Surface(ring, x, 0.1f) + 0.004f;
      const glm::vec2 to{x, top - 0.2f};
      ring = CheckCut(ring, Sweep(outline, to - glm::vec2(0, 0.01f), to), windowed);
      ring = CheckCut(ring, Sweep(outline, to, to + glm::vec2(0.011f, 0.002f)), windowed);
      ring = CheckCut(ring, Sweep(outline, to - glm::vec2(0.02f, 0.03f), to + glm::vec2(0.005f, 0.006f)),
                      windowed);
      cuts += 3;
    }
  }
  // Only cuts at the piece's ends or that part it may need the whole ring.
  EXPECT_GT(windowed, cuts * 9 / 10) << windowed << " of " << cuts;
}

INSTANTIATE_TEST_SUITE_P(BenchProfiles, WindowedCutTest,
                         ::testing::Values(Profile{"smooth500", 500, false},
                                           Profile{"jagged500", 500, true},
                                           Profile{"smooth2000", 2000, false},
                                           Profile{"jagged2000", 2000, true}),
                         [](const auto& p) { return p.param.name; });

TEST(WindowedCut, DeclinesWhatTheWindowCannotStandFor) {
  const IntPolygon notched = *WholeCut(Blank(), Rect(-0.1f, -2, 0.1f, -0.7f));
  const IntPolygon fin =
      *WholeCut(*WholeCut(Blank(), Rect(-0.3f, -2, -0.1f, -0.4f)), Rect(0.1f, -2, 0.3f, -0.4f));
  struct Case {
    const char* name;
    IntPolygon ring, clip;
  };
  for (const Case& c : {
           Case{"parts the piece at the axis", notched, Rect(0.2f, -2, 0.25f, 0.01f)},
           Case{"chips the tip off a fin", fin, Rect(-0.25f, -0.8f, 0.25f, -0.6f)},
           Case{"spans the whole piece", notched, Rect(-0.6f, -2, 0.6f, -0.95f)},
           Case{"a triangle has no window", {Point(-0.5f, 0), Point(0, -1), Point(0.5f, 0)},
                Rect(-0.1f, -2, 0.1f, -0.9f)},
       }) {
    SCOPED_TRACE(c.name);
    IntPolygon ring = c.ring;
    bool ordered = spindle::IsOrdered(ring);
    EXPECT_FALSE(spindle::CutInWindow(ring, c.clip, ordered).has_value());
    EXPECT_EQ(ring, c.ring);
  }
}

TEST(WindowedCut, AClipBeyondThePiecesEndsChangesNothing) {
  const IntPolygon notched = *WholeCut(Blank(), Rect(-0.1f, -2, 0.1f, -0.7f));
  for (const IntPolygon& clip : {Rect(0.6f, -2, 0.8f, -0.5f), Rect(-0.8f, -2, -0.51f, 0.01f)}) {
    IntPolygon ring = notched;
    bool ordered = true;
    EXPECT_EQ(spindle::CutInWindow(ring, clip, ordered), SpanChange{});
    EXPECT_EQ(ring, notched);
    EXPECT_EQ(WholeCut(notched, clip), notched);
  }
}

}  // namespace
