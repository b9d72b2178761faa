// The wood's polygon, its ring form, profile, collider and notifications, cut by real
// clipping-library differences; the pieces that fall away.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/physics3d/rigidbody_3d.h"
#include "support/engine_test.h"
#include "support/turning_scene.h"
#include "turning/profile_bounds.h"
#include "turning/vector_ex.h"

namespace {

using spindle::IntPoint;
using spindle::IntPolygon;
using spindle::WoodShapeController;
using testing_support::TurningScene;

// A world-unit rectangle as an integer polygon (the clip side's winding does not matter).
IntPolygon Rect(float x0, float y0, float x1, float y1) {
  auto p = [](float x, float y) { return spindle::VectorEx::ToVector2i(glm::vec2(x, y)); };
  return {p(x0, y0), p(x1, y0), p(x1, y1), p(x0, y1)};
}

// The raw solution of subject minus clip, as the wood asks the library for it.
ClipperLib::Paths Difference(const IntPolygon& subject, const IntPolygon& clip,
                             bool reversed = false) {
  ClipperLib::Clipper clipper;
  clipper.ReverseSolution(reversed);
  clipper.AddPath(subject, ClipperLib::ptSubject, true);
  clipper.AddPath(clip, ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  return solution;
}

// True when `b` is `a` started at another vertex.
bool IsRotationOf(const IntPolygon& a, const IntPolygon& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  for (size_t shift = 0; shift < n; ++shift) {
    bool same = true;
    for (size_t i = 0; i < n && same; ++i) same = a[(i + shift) % n] == b[i];
    if (same) return true;
  }
  return false;
}

// The lathe mesh of a profile of the wood at the origin.
platform::Mesh MeshOf(const std::vector<glm::vec2>& profile) {
  platform::Mesh mesh;
  spindle::TurningMeshBuilder::BuildMesh(mesh, profile, {0, 0}, 1, 1, 50);
  return mesh;
}

float WorldX(const IntPoint& p) {
  return spindle::VectorEx::ToVector2(p).x;
}

class WoodShapeTest : public testing_support::EngineTest {
 protected:
  WoodShapeTest() {
    lathe = testing_support::BuildTurningScene(*engine);
    Frames(1);
    wood = lathe.wood;
    wood->AddPostShapeChangeAction([this] { events.push_back("update"); });
    wood->ClearEvent = [this] { events.push_back("clear"); };
  }

  std::vector<platform::GameObject*> Detached() const {
    std::vector<platform::GameObject*> pieces;
    for (platform::GameObject* o : engine->scene().roots())
      if (o->name == "DetachedSubject" && !o->destroyRequested()) pieces.push_back(o);
    return pieces;
  }

  TurningScene lathe;
  WoodShapeController* wood = nullptr;
  std::vector<std::string> events;
};

TEST_F(WoodShapeTest, AFreshBlankIsTheRectangleBelowTheAxis) {
  wood->Clip(Rect(-0.1f, -2, 0.1f, -0.5f));  // a reset must undo this
  lathe.edge->gameObject().SetActive(false);
  events.clear();

  wood->InitOrResetState();
  EXPECT_EQ(*wood->polygon(),
            (IntPolygon{{-500000, 0}, {-500000, -1000000}, {500000, -1000000}, {500000, 0}}));
  const std::vector<glm::vec2> profile = {{-0.5f, 1}, {0.5f, 1}};
  EXPECT_EQ(wood->Edge(), profile);
  EXPECT_EQ(wood->Points(), profile);
  EXPECT_EQ(lathe.edge->points(),
            (std::vector<glm::vec2>{{-0.5f, 0}, {-0.5f, -1}, {0.5f, -1}, {0.5f, 0}}));
  EXPECT_TRUE(lathe.edge->gameObject().activeSelf());
  EXPECT_FALSE(wood->IsClear());
  EXPECT_EQ(events, std::vector<std::string>{"update"});  // never a clear
  // The lathe mesh and the silhouette follow the same notification.
  EXPECT_EQ(lathe.latheMesh().vertexCount(), 206);
  EXPECT_EQ(lathe.silhouette->mesh->vertexCount(), 4);
}

TEST_F(WoodShapeTest, ABlankAwayFromTheOriginHasItsAxisAtTheWoodsHeight) {
  wood->transform().SetLocalPosition({2, 0.5f, 0});
  wood->width = 2;
  wood->height = 0.5f;
  wood->InitOrResetState();
  EXPECT_EQ(*wood->polygon(),
            (IntPolygon{{1000000, 500000}, {1000000, 0}, {3000000, 0}, {3000000, 500000}}));
  EXPECT_EQ(wood->Edge(), (std::vector<glm::vec2>{{1, 0}, {3, 0}}));
}

// Each case carves the blank with `before`, then makes the cut under test; the rings the
// library returns for that cut are checked in their raw and in the wood's form.
struct CutCase {
  std::string name;
  std::vector<IntPolygon> before;
  IntPolygon cut;
  int pieces;                     // rings in the solution
  int keptVertices;               // of the ring that stays
  std::vector<float> directions;  // of the pieces that fall, in the library's order
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class WoodCutTest : public WoodShapeTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(WoodCutTest, EveryRingTheLibraryReturnsIsBroughtIntoTheRingForm) {
  const CutCase& c = GetParam();
  for (const IntPolygon& clip : c.before) wood->Clip(clip);
  const IntPolygon subject = *wood->polygon();
  const ClipperLib::Paths raw = Difference(subject, c.cut);
  const ClipperLib::Paths reversed = Difference(subject, c.cut, true);
  ASSERT_EQ(static_cast<int>(raw.size()), c.pieces);
  ASSERT_EQ(reversed.size(), raw.size());

  std::vector<IntPolygon> canonical;
  for (size_t i = 0; i < raw.size(); ++i) {
    SCOPED_TRACE("ring " + std::to_string(i));
    IntPolygon ring = raw[i];
    WoodShapeController::ToCanonicalRing(ring);
    EXPECT_EQ(testing_support::RingFormFault(ring), "");
    EXPECT_TRUE(IsRotationOf(raw[i], ring)) << "same ring, same direction, other start";
    // A clockwise ring from the library comes out the same.
    IntPolygon flipped = reversed[i];
    ASSERT_FALSE(ClipperLib::Orientation(flipped));
    WoodShapeController::ToCanonicalRing(flipped);
    EXPECT_EQ(flipped, ring);
    // A piece on the axis starts at its left axis corner and ends at its right one.
    if (ring.front().Y == 0) {
      EXPECT_EQ(ring.back().Y, 0);
      EXPECT_LT(ring.front().X, ring.back().X);
      for (const IntPoint& p : ring) {
        EXPECT_GE(p.X, ring.front().X);
        EXPECT_LE(p.X, ring.back().X);
      }
    }
    canonical.push_back(ring);
  }

  events.clear();
  wood->Clip(c.cut);
  ASSERT_TRUE(wood->polygon().has_value());
  EXPECT_EQ(static_cast<int>(wood->polygon()->size()), c.keptVertices);
  EXPECT_NE(std::find(canonical.begin(), canonical.end(), *wood->polygon()), canonical.end());
  // The kept ring has the longest stretch along the axis; the left one on a tie.
  const IntPolygon& kept = *wood->polygon();
  const float keptExtent = WorldX(kept.back()) - WorldX(kept.front());
  for (const IntPolygon& ring : canonical) {
    const float extent = std::abs(WorldX(ring.back()) - WorldX(ring.front()));
    if (ring == kept) continue;
    EXPECT_TRUE(extent < keptExtent || (extent == keptExtent && ring.front().X > kept.front().X));
  }
  EXPECT_EQ(events, std::vector<std::string>{"update"});

  // The profile and the collider come from the kept ring.
  const std::vector<glm::vec2> points = wood->Points();
  EXPECT_EQ(wood->Edge(), points);
  ASSERT_EQ(points.size(), kept.size() - 2);
  ASSERT_EQ(lathe.edge->points().size(), points.size() + 2);
  EXPECT_EQ(lathe.edge->points().front(), glm::vec2(points.front().x, 0));
  EXPECT_EQ(lathe.edge->points().back(), glm::vec2(points.back().x, 0));
  for (size_t k = 0; k < points.size(); ++k) {
    EXPECT_EQ(points[k],
              glm::vec2(WorldX(kept[k + 1]), -spindle::VectorEx::ToVector2(kept[k + 1]).y));
    EXPECT_EQ(lathe.edge->points()[k + 1], glm::vec2(points[k].x, -points[k].y));
  }

  // Every other ring falls away toward its own side.
  const std::vector<platform::GameObject*> pieces = Detached();
  ASSERT_EQ(pieces.size(), c.directions.size());
  Frames(30);
  for (size_t i = 0; i < pieces.size(); ++i) {
    auto* body = pieces[i]->GetComponent<platform::Rigidbody3D>();
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->velocity().x * c.directions[i], 0) << "piece " << i;
    EXPECT_LT(body->velocity().y, 0) << "falls";
  }
}

const IntPolygon kNotch = Rect(-0.1f, -2, 0.1f, -0.7f);

INSTANTIATE_TEST_SUITE_P(
    RealDifferences, WoodCutTest,
    ::testing::Values(
        CutCase{"Notch", {}, kNotch, 1, 8, {}},
        CutCase{"SecondNotchBesideTheFirst", {kNotch}, Rect(0.2f, -2, 0.3f, -0.8f), 1, 12, {}},
        // The hull of a square chisel moved diagonally up and right into the blank.
        // The hull of a 0.2 square chisel moved from (0.1, -1.2) to (0.4, -0.9): it leaves a
        // three-cornered chip at the blank's bottom right that falls away.
        CutCase{"DiagonalSweep",
                {kNotch},
                {{200000, -1200000},
                 {500000, -900000},
                 {500000, -700000},
                 {300000, -700000},
                 {0, -1000000},
                 {0, -1200000}},
                2,
                9,
                {1}},
        CutCase{"LeftEndShortened", {}, Rect(-0.7f, -2, -0.3f, 0.01f), 1, 4, {}},
        CutCase{"RightEndStepped", {kNotch}, Rect(0.3f, -2, 0.7f, -0.5f), 1, 10, {}},
        CutCase{"SplitRightPieceShorter", {kNotch}, Rect(0.1f, -2, 0.3f, 0.01f), 2, 6, {1}},
        CutCase{"SplitLeftPieceShorter", {}, Rect(-0.3f, -2, -0.1f, 0.01f), 2, 4, {-1}},
        CutCase{"SplitIntoEqualHalves", {}, Rect(-0.1f, -2, 0.1f, 0.01f), 2, 4, {1}},
        // A fin left between two notches, its tip cut off: a chip that misses the axis.
        CutCase{"ChipOffAFin",
                {Rect(-0.3f, -2, -0.1f, -0.4f), Rect(0.1f, -2, 0.3f, -0.4f)},
                Rect(-0.25f, -0.8f, 0.25f, -0.6f),
                2,
                12,
                {1}}),
    [](const ::testing::TestParamInfo<CutCase>& p) { return p.param.name; });

TEST_F(WoodShapeTest, TheLibraryStartsRingsElsewhereSoTheRotationIsNeeded) {
  const ClipperLib::Paths raw = Difference(*wood->polygon(), kNotch);
  ASSERT_EQ(raw.size(), 1u);
  IntPolygon ring = raw[0];
  WoodShapeController::ToCanonicalRing(ring);
  EXPECT_NE(raw[0].front(), ring.front());
  EXPECT_EQ(ring.front(), (IntPoint{-500000, 0}));
  EXPECT_EQ(ring.back(), (IntPoint{500000, 0}));
}

TEST_F(WoodShapeTest, ACutThatLeavesNothingOrOnlyATriangleClearsThePiece) {
  struct Case {
    std::string name;
    IntPolygon cut;
    size_t keptVertices;  // 0: absent
  };
  // The triangle below the line from the left axis corner to the right bottom corner stays.
  const std::vector<Case> cases = {
      {"Everything", Rect(-1, -2, 1, 1), 0},
      {"AllButATriangle",
       {{-1000000, 500000}, {1000000, -1500000}, {1000000, 1000000}, {-1000000, 1000000}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wood->InitOrResetState();
    events.clear();
    wood->Clip(c.cut);
    EXPECT_EQ(wood->polygon().has_value() ? wood->polygon()->size() : 0u, c.keptVertices);
    EXPECT_TRUE(wood->IsClear());
    EXPECT_TRUE(wood->Edge().empty());
    EXPECT_FALSE(lathe.edge->gameObject().activeSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"update", "clear"}));
    EXPECT_EQ(lathe.latheMesh().vertexCount(), 0);
    EXPECT_EQ(lathe.silhouette->mesh->vertexCount(), 0);
    EXPECT_TRUE(Detached().empty());
  }
  // The next blank brings the collider back.
  wood->InitOrResetState();
  EXPECT_TRUE(lathe.edge->gameObject().activeSelf());
  EXPECT_FALSE(wood->IsClear());
}

TEST_F(WoodShapeTest, ClipWithoutAPolygonDoesNothing) {
  wood->Clip(Rect(-1, -2, 1, 1));
  events.clear();
  wood->Clip(Rect(-1, -2, 1, 1));
  EXPECT_TRUE(events.empty());
}

TEST_F(WoodShapeTest, TheSandedProfileReplacesTheEdgeUntilReverseSimplifyRestoresIt) {
  wood->Clip(kNotch);
  const IntPolygon carved = *wood->polygon();
  const std::vector<glm::vec2> points = wood->Points();
  ASSERT_EQ(points.size(), 6u);
  const std::vector<glm::vec2> smooth = {
      {-0.5f, 1}, {-0.1f, 0.9f}, {0, 0.72f}, {0.1f, 0.9f}, {0.5f, 1}};
  events.clear();

  wood->SetEdge(smooth);
  EXPECT_EQ(wood->Edge(), smooth);
  EXPECT_EQ(wood->Points(), points);
  EXPECT_EQ(*wood->polygon(), carved);
  EXPECT_EQ(lathe.edge->points(), (std::vector<glm::vec2>{{-0.5f, 0},
                                                          {-0.5f, -1},
                                                          {-0.1f, -0.9f},
                                                          {0, -0.72f},
                                                          {0.1f, -0.9f},
                                                          {0.5f, -1},
                                                          {0.5f, 0}}));
  EXPECT_EQ(lathe.latheMesh().vertexCount(), MeshOf(smooth).vertexCount());
  const std::vector<glm::vec2> smoothCollider = lathe.edge->points();

  wood->ReverseSimplify();
  EXPECT_EQ(wood->Edge(), points);
  EXPECT_EQ(lathe.edge->points(), smoothCollider);  // the collider keeps the sanded outline
  EXPECT_EQ(events, (std::vector<std::string>{"update", "update"}));
  EXPECT_EQ(lathe.latheMesh().vertices(), MeshOf(points).vertices());
}

// Subscribers learn which stretch of the profile a cut changed, so that they can redo only
// that; after anything else they learn that all of it may have changed.
TEST_F(WoodShapeTest, ACutReportsTheStretchOfTheProfileItChanged) {
  std::vector<std::optional<spindle::SpanChange>> seen;
  wood->AddPostShapeChangeAction([&] { seen.push_back(wood->lastProfileChange()); });
  wood->Clip(kNotch);  // the blank's first cut spans most of it: the window is the whole ring
  std::vector<glm::vec2> before = wood->Edge();
  wood->Clip(Rect(0.2f, -2, 0.3f, -0.8f));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].has_value());
  ASSERT_TRUE(seen[1].has_value());
  const spindle::SpanChange change = *seen[1];
  EXPECT_EQ(wood->Edge(), wood->Points());
  // Four corners come in between the notch and the right end; the rest stays.
  EXPECT_EQ(change, (spindle::SpanChange{5, 0, 4}));
  ASSERT_EQ(wood->Edge().size(), before.size() + 4);
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 5, wood->Edge().begin()));
  EXPECT_TRUE(std::equal(before.begin() + 5, before.end(), wood->Edge().begin() + 9));

  // A cut of a sanded piece brings back the whole profile of the polygon.
  wood->SetEdge({{-0.5f, 1}, {0.5f, 1}});
  wood->Clip(Rect(-0.4f, -2, -0.3f, -0.9f));
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_FALSE(seen[2].has_value());
  EXPECT_FALSE(seen[3].has_value());
  EXPECT_EQ(wood->Edge(), wood->Points());
}

// The box the wood keeps of its profile is the one a scan gives, after cuts that only widen
// it, cuts that take away the last points on its edge, and one that shortens the piece.
TEST_F(WoodShapeTest, TheProfilesBoxFollowsEveryCut) {
  wood->Clip(kNotch);
  std::vector<IntPolygon> cuts;
  for (int k = 0; k < 20; ++k) {  // the whole length down to 0.9, a nick at a time
    const float x = -0.55f + 0.055f * static_cast<float>(k);
    cuts.push_back(Rect(x, -2, x + 0.06f, -0.9f));
  }
  for (int k = 0; k < 12; ++k) {  // narrow grooves of several depths
    const float x = -0.45f + 0.077f * static_cast<float>(k);
    cuts.push_back(Rect(x, -2, x + 0.02f, -0.5f - 0.03f * static_cast<float>(k % 5)));
  }
  cuts.push_back(Rect(0.4f, -2, 0.8f, 0));  // the right end shortened
  int windowed = 0;
  for (size_t k = 0; k < cuts.size(); ++k) {
    SCOPED_TRACE("cut " + std::to_string(k));
    wood->Clip(cuts[k]);
    windowed += wood->lastProfileChange().has_value();
    const spindle::ProfileBounds scanned = spindle::ProfileBounds::Of(wood->Edge());
    EXPECT_EQ(wood->EdgeBounds().lo, scanned.lo);
    EXPECT_EQ(wood->EdgeBounds().hi, scanned.hi);
  }
  EXPECT_GT(windowed, 20);  // most cuts changed the profile in place
  EXPECT_NEAR(wood->EdgeBounds().hi.y, 0.9f, 1e-4f);  // no point of the blank's radius is left
}

// The whole story through the engine: a chisel rises at x = 0.2 up to the axis, the shorter
// right-hand piece falls away off its own side, and is gone on the first frame with 7.5 s
// behind it.
TEST_F(WoodShapeTest, AChiselCutThroughToTheAxisDropsTheShorterPieceForSevenAndAHalfSeconds) {
  lathe.chiselBody->SetPosition({0.2f, -1.5f});
  const size_t objectsBefore = engine->scene().objectCount();
  int frames = 0;
  while (Detached().empty() && frames < 400) {
    lathe.chisel->move = {0, std::min(lathe.chisel->speed, 0.02f)};
    Frames(1, 0.02);
    ++frames;
  }
  ASSERT_EQ(Detached().size(), 1u);
  platform::GameObject* piece = Detached().front();
  EXPECT_NEAR(lathe.wood->Edge().back().x, 0.1f, 1e-5f);  // the left piece stays
  EXPECT_NEAR(lathe.wood->Edge().front().x, -0.5f, 1e-5f);
  auto* filter = piece->GetComponent<platform::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->sharedMesh->vertexCount(), 2 * 51 + 104);  // a plain cylinder
  EXPECT_EQ(piece->GetComponent<platform::MeshRenderer>()->sharedMaterial,
            wood->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial);
  EXPECT_GT(engine->scene().objectCount(), objectsBefore);

  // Frames of a quarter second add up to 7.5 exactly on the 30th after the cut's frame; the
  // piece is destroyed on the 31st.
  const platform::Ref<platform::GameObject> alive(piece);
  const glm::vec3 start = piece->transform().position();
  Frames(30, 0.25);
  ASSERT_TRUE(alive);
  EXPECT_GT(piece->transform().position().x, start.x + 1.0f) << "left toward its own side";
  EXPECT_LT(piece->transform().position().y, start.y - 10.0f) << "fell";
  Frames(1, 0.25);
  EXPECT_FALSE(alive);
  EXPECT_EQ(engine->scene().objectCount(), objectsBefore);
}

}  // namespace
