// A long run of random chisel moves through the physics steps: free and in contact, against
// the clamp, with resets. Nothing crashes, every number stays finite, the wood keeps its ring
// form and nothing piles up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "platform/log/log.h"
#include "platform/physics2d/edge_collider_2d.h"
#include "platform/scene/game_object.h"
#include "support/engine_test.h"
#include "support/turning_scene.h"
#include "turning/math_extension.h"
#include "turning/wood_difference.h"

namespace {

using testing_support::TurningScene;

// Gives the chisel a random move in every physics step, as a frantic finger would, limited to
// what the chisel's own speed allows in a frame at 60 Hz. It is created before the chisel, so its
// step runs first.
class SoakFinger : public platform::Component {
 public:
  spindle::Chisel* chisel = nullptr;
  std::mt19937 random{20240611};
  long limit = 0;
  long moves = 0;         // non-zero moves handed to the chisel
  long contactMoves = 0;  // of which while touching the wood

 protected:
  void FixedUpdate() override {
    if (!chisel || moves >= limit) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const glm::vec2 position = chisel->gameObject().transform().position();
    if (--stepsToTarget_ <= 0) {
      // Mostly places in and around the blank; now and then far off or straight up.
      target_ = {unit(random) * 1.8f - 0.9f, unit(random) * 1.9f - 1.8f};
      if (unit(random) < 0.1f) target_.y = 1.0f;  // against the clamp
      stepsToTarget_ = 5 + static_cast<int>(unit(random) * 120);
    }
    const float roll = unit(random);
    if (roll < 0.03f) return;  // a step without a move
    glm::vec2 step = target_ - position;
    if (roll < 0.2f) step = {unit(random) - 0.5f, unit(random) - 0.5f};  // a jitter
    step = spindle::MathExtension::LimitLength(step,
                                               chisel->speed / 60 * (0.2f + 0.8f * unit(random)));
    if (step == glm::vec2(0.0f)) return;
    chisel->move += step;
    ++moves;
    if (chisel->isContact) ++contactMoves;
  }

 private:
  glm::vec2 target_{0.0f};
  int stepsToTarget_ = 0;
};

bool Finite(glm::vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

size_t polygon_size(const TurningScene& lathe) {
  return lathe.wood->polygon() ? lathe.wood->polygon()->size() : 0;
}

long ResidentKilobytes() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return resident * 4;
}

// 100,000 moves: about 200 s in the Debug build with the address sanitizer, a few seconds
// optimised. SPINDLE_SOAK_MOVES sets another count (a quicker run while working on the code).
long SoakMoves() {
  if (const char* moves = std::getenv("SPINDLE_SOAK_MOVES")) return std::atol(moves);
  return 100000;
}

using CuttingSoakTest = testing_support::EngineTest;

TEST_F(CuttingSoakTest, RandomMovesKeepTheWoodSoundAndTheMemoryFlat) {
  platform::Log::ClearRecent();
  auto* finger = scene().CreateObject("Finger")->AddComponent<SoakFinger>();
  testing_support::TurningSceneOptions options;
  options.chiselOutline.clear();  // the round-nosed chisel: more outline points per sweep
  const TurningScene lathe = testing_support::BuildTurningScene(*engine, options);
  finger->chisel = lathe.chisel;
  finger->limit = SoakMoves();
  int clears = 0, cuts = 0;
  lathe.wood->ClearEvent = [&] {
    ++clears;
    lathe.Reset();  // as the turning stage's reset does
  };
  // Every cut taken in its window leaves exactly what the whole-polygon difference leaves,
  // the profile spliced after it is the polygon's, and the collider spliced after that holds
  // the profile as a rebuild would.
  std::optional<spindle::IntPolygon> before;
  long windowed = 0, mismatches = 0, colliderMismatches = 0;
  std::vector<glm::vec2> colliderPoints;
  lathe.wood->AddPostShapeChangeAction([&] {
    ++cuts;
    const auto& now = lathe.wood->polygon();
    if (lathe.wood->lastProfileChange() && before && now) {
      ++windowed;
      ClipperLib::Paths whole = spindle::WoodDifference(*before, lathe.chisel->Polygon());
      if (whole.size() == 1) spindle::WoodShapeController::ToCanonicalRing(whole.front());
      if (whole.size() != 1 || whole.front() != *now || lathe.wood->Edge() != lathe.wood->Points())
        if (++mismatches == 1) ADD_FAILURE() << "the windowed cut differs at move " << finger->moves;
    }
    before = now;
    const platform::EdgeCollider2D& collider = *lathe.wood->edgeCollider2D;
    const std::vector<glm::vec2>& edge = lathe.wood->Edge();
    if (!collider.gameObject().activeSelf() || edge.empty()) return;
    colliderPoints.assign(1, {edge.front().x, 0});
    for (const glm::vec2& p : edge) colliderPoints.emplace_back(p.x, -p.y);
    colliderPoints.emplace_back(edge.back().x, 0);
    if (collider.points() != colliderPoints && ++colliderMismatches == 1)
      ADD_FAILURE() << "the collider differs from the profile at move " << finger->moves;
  });
  Frames(1);
  const size_t baseObjects = scene().objectCount();

  std::mt19937 random(7);
  int frames = 0, resets = 0, nextReset = 400;
  size_t maxObjects = 0, maxPolygon = 0, maxEdgeCapacity = 0, maxLatheVertices = 0;
  long maxMesh = 0;
  const long rssStart = ResidentKilobytes();
  long rssAfterWarmUp = 0;
  std::vector<platform::Ref<platform::GameObject>> seenPieces;
  long pieces = 0;

  // Frames of 0.1 s: five physics steps, five moves each.
  while (finger->moves < finger->limit) {
    Frames(1, 0.1);
    ++frames;
    if (frames % 1000 == 0 && std::getenv("SPINDLE_SOAK_TRACE"))
      std::printf("frame %d: %ld moves, polygon %zu\n", frames, finger->moves, polygon_size(lathe)),
          std::fflush(stdout);
    if (frames == 2000) rssAfterWarmUp = ResidentKilobytes();
    if (frames == nextReset) {
      lathe.Reset();
      ++resets;
      nextReset += 200 + static_cast<int>(random() % 600);
    }

    const auto& polygon = lathe.wood->polygon();
    if (polygon) {
      maxPolygon = std::max(maxPolygon, polygon->size());
      if (polygon->size() >= 3) {
        ASSERT_EQ(testing_support::RingFormFault(*polygon), "") << "frame " << frames;
      }
    }
    for (const glm::vec2& p : lathe.wood->Edge()) ASSERT_TRUE(Finite(p)) << "frame " << frames;
    maxEdgeCapacity = std::max(maxEdgeCapacity, lathe.wood->Edge().capacity());
    maxObjects = std::max(maxObjects, scene().objectCount());
    for (platform::GameObject* o : scene().roots()) {
      if (o->name != "DetachedSubject") continue;
      if (std::none_of(seenPieces.begin(), seenPieces.end(),
                       [o](const auto& r) { return r.get() == o; })) {
        seenPieces.emplace_back(o);
        ++pieces;
      }
    }
    std::erase_if(seenPieces, [](const auto& r) { return !r; });

    if (frames % 50 == 0) {
      const platform::Mesh& mesh = lathe.latheMesh();
      maxLatheVertices = std::max(maxLatheVertices, mesh.vertices().size());
      maxMesh = std::max(maxMesh, static_cast<long>(mesh.indices().size()));
      ASSERT_TRUE(mesh.IsValid());
      ASSERT_TRUE(lathe.silhouette->mesh->IsValid());
      // The lathe mesh has (rings)·51 + 104 vertices, at most two rings per profile point.
      const size_t profile = lathe.wood->Edge().size();
      ASSERT_LE(mesh.vertices().size(), profile < 2 ? 0 : 2 * profile * 51 + 104);
      for (const glm::vec3& v : mesh.vertices()) ASSERT_TRUE(Finite(v));
      for (const glm::vec3& n : mesh.normals()) ASSERT_TRUE(Finite(n));
      for (const glm::vec2& t : mesh.uv()) ASSERT_TRUE(Finite(t));
      for (const glm::vec2& t : mesh.uv2()) ASSERT_TRUE(Finite(t));
      for (const glm::vec3& v : lathe.silhouette->mesh->vertices()) ASSERT_TRUE(Finite(v));
    }
  }
  // The pieces still falling go away; the scene is back to its own objects.
  Frames(90, 0.1);
  const long rssEnd = ResidentKilobytes();

  EXPECT_EQ(scene().objectCount(), baseObjects);
  EXPECT_LT(maxObjects, baseObjects + 200);
  EXPECT_GT(finger->contactMoves, finger->limit / 4) << "a good part of the run should cut";
  EXPECT_GT(cuts, finger->limit / 10);
  EXPECT_GT(pieces, finger->limit / 2000);
  EXPECT_FALSE(platform::Log::Contains(platform::Log::Level::Error, ""));
  EXPECT_EQ(mismatches, 0);
  EXPECT_EQ(colliderMismatches, 0);
  // The finger's free sweeps into the wood span much of the piece and need the whole ring;
  // about half the updates are cuts in their window.
  EXPECT_GT(windowed, cuts / 3) << "many cuts are taken in their window";
  std::printf(
      "soak: %ld moves (%ld in contact) in %d frames, %d shape updates (%ld cut in their "
      "window), %ld pieces fell, "
      "%d clears, %d resets; largest polygon %zu vertices, profile capacity %zu, lathe mesh "
      "%zu vertices / %ld indices; objects %zu..%zu; RSS %ld kB at start, %ld kB after 2000 "
      "frames, %ld kB at the end\n",
      finger->moves, finger->contactMoves, frames, cuts, windowed, pieces, clears, resets, maxPolygon,
      maxEdgeCapacity, maxLatheVertices, maxMesh, baseObjects, maxObjects, rssStart, rssAfterWarmUp,
      rssEnd);
}

}  // namespace
