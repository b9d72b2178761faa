// The lathe mesh and the silhouette brought up to date cut by cut: the same to the bit as
// building them afresh, with the box and the marked ranges a fresh build and an upload need.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/engine_test.h"
#include "support/turning_scene.h"
#include "turning/lathe_mesh_writer.h"
#include "turning/sin_cos_table.h"
#include "turning/turning_mesh_projection_builder.h"
#include "turning/vector_ex.h"

namespace {

using platform::Mesh;
using spindle::LatheMeshWriter;
using spindle::SpanChange;
using Profile = std::vector<glm::vec2>;

constexpr int kSegments = 50;

// The first element where two arrays differ, or empty.
template <typename T>
std::string FirstDifference(const char* what, const std::vector<T>& a, const std::vector<T>& b) {
  if (a.size() != b.size())
    return std::string(what) + ": " + std::to_string(a.size()) + " against " +
           std::to_string(b.size());
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return std::string(what) + " differ at " + std::to_string(i);
  return {};
}

// A vertex as all it carries.
using Corner = std::array<float, 10>;
Corner CornerOf(const Mesh& m, uint32_t v) {
  const glm::vec3 p = m.vertices()[v], n = m.normals()[v];
  const glm::vec2 uv = m.uv()[v], uv2 = m.uv2()[v];
  return {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, uv2.x, uv2.y};
}

// Empty when two meshes draw the same triangles, each with the same corners in the same turn,
// and hold the same vertices, bit for bit, wherever in their arrays they keep them.
std::string MeshDifference(const Mesh& a, const Mesh& b) {
  for (const std::string& d :
       {FirstDifference("vertex count", std::vector<size_t>{a.vertices().size()},
                        std::vector<size_t>{b.vertices().size()}),
        FirstDifference("index count", std::vector<size_t>{a.indices().size()},
                        std::vector<size_t>{b.indices().size()})})
    if (!d.empty()) return d;
  auto corners = [](const Mesh& m) {
    std::vector<Corner> all;
    for (uint32_t v = 0; v < m.vertices().size(); ++v) all.push_back(CornerOf(m, v));
    std::sort(all.begin(), all.end());
    return all;
  };
  auto triangles = [](const Mesh& m) {
    std::vector<std::array<Corner, 3>> all;
    const std::vector<uint32_t>& i = m.indices();
    for (size_t t = 0; t + 2 < i.size(); t += 3) {
      std::array<Corner, 3> triangle{CornerOf(m, i[t]), CornerOf(m, i[t + 1]), CornerOf(m, i[t + 2])};
      // The same turn from its least corner.
      std::rotate(triangle.begin(), std::min_element(triangle.begin(), triangle.end()),
                  triangle.end());
      all.push_back(triangle);
    }
    std::sort(all.begin(), all.end());
    return all;
  };
  if (corners(a) != corners(b)) return "the vertices differ";
  if (triangles(a) != triangles(b)) return "the triangles differ";
  return {};
}

// Empty when the mesh's box is the one a scan of its vertices gives.
std::string BoundsFault(const Mesh& mesh) {
  Mesh scanned = mesh;
  scanned.RecalculateBounds();
  const platform::Bounds& b = mesh.bounds();
  const platform::Bounds& s = scanned.bounds();
  if (b.center == s.center && b.extents == s.extents) return {};
  std::ostringstream out;
  out << "box min " << b.min().x << " " << b.min().y << " " << b.min().z << " max " << b.max().x
      << " " << b.max().y << " " << b.max().z << ", scanned min " << s.min().x << " "
      << s.min().y << " " << s.min().z << " max " << s.max().x << " " << s.max().y << " "
      << s.max().z;
  return out.str();
}

// Empty when every element that differs between `before` and `after` lies in the ranges
// `after` marked: the backend uploads nothing else.
std::string UnmarkedChange(const Mesh& before, const Mesh& after) {
  auto check = [](const char* what, const auto& a, const auto& b, Mesh::Range marked) {
    for (size_t i = 0; i < b.size(); ++i) {
      const bool changed = i >= a.size() || a[i] != b[i];
      if (changed && (i < marked.begin || i >= marked.end))
        return std::string(what) + " " + std::to_string(i) + " changed unmarked";
    }
    return std::string();
  };
  for (const std::string& d :
       {check("vertex", before.vertices(), after.vertices(), after.changedVertices()),
        check("normal", before.normals(), after.normals(), after.changedVertices()),
        check("uv", before.uv(), after.uv(), after.changedVertices()),
        check("uv2", before.uv2(), after.uv2(), after.changedVertices()),
        check("index", before.indices(), after.indices(), after.changedIndices())})
    if (!d.empty()) return d;
  return {};
}

// A profile of `n` points on a gentle wave from x = −0.5 to 0.5.
Profile Wave(int n) {
  Profile p;
  for (int i = 0; i < n; ++i) {
    const float x = -0.5f + static_cast<float>(i) / static_cast<float>(n - 1);
    p.emplace_back(x, 0.8f + 0.1f * std::sin(9 * x));
  }
  return p;
}

Profile Replace(Profile p, int first, int end, const Profile& with) {
  p.erase(p.begin() + first, p.begin() + end);
  p.insert(p.begin() + first, with.begin(), with.end());
  return p;
}

// Changes one after another at random places: points replaced by up to four others at random
// radii (creases come and go) — the slots and blocks that rings and points leave are reused.
std::vector<Profile> RandomChanges(int changes) {
  std::mt19937 random(11);
  std::vector<Profile> profiles = {Wave(40)};
  while (static_cast<int>(profiles.size()) <= changes) {
    const Profile& p = profiles.back();
    const int n = static_cast<int>(p.size());
    const int first = std::uniform_int_distribution<int>(1, n - 2)(random);
    const int end = std::min(first + std::uniform_int_distribution<int>(0, 4)(random), n - 1);
    const int count = std::uniform_int_distribution<int>(n > 60 ? 0 : 1, n < 10 ? 4 : 3)(random);
    Profile with;
    for (int k = 1; k <= count; ++k)
      with.emplace_back(p[first - 1].x + (p[end].x - p[first - 1].x) * k / (count + 1),
                        std::uniform_real_distribution<float>(0.3f, 1.0f)(random));
    profiles.push_back(Replace(p, first, end, with));
  }
  return profiles;
}

TEST(LatheMeshUpdateTest, AnUpdateWritesWhatAFreshBuildWrites) {
  spindle::SinCosTable::Calculate(kSegments);
  const Profile wave = Wave(40);
  const glm::vec2 deep(0.0f, 0.3f);
  const Profile slot = Replace(wave, 15, 25, {{wave[15].x, 0.2f}, {wave[24].x, 0.2f}});
  const Profile added = Replace(wave, 10, 12, {wave[10], wave[10] + deep * 0.1f, wave[11]});
  // Each case builds its first profile and updates to the others in turn.
  struct Case {
    std::string name;
    std::vector<Profile> profiles;
  };
  const std::vector<Case> cases = {
      {"OnePointLower", {wave, Replace(wave, 20, 21, {wave[20] - glm::vec2(0, 0.01f)})}},
      // The rings after a change that added points serve the next change there.
      {"PointsAddedThenLaterOnesMoved",
       {wave, added, Replace(added, 30, 32, {added[30] - deep, added[31] - deep})}},
      {"PointsRemoved", {wave, Replace(wave, 10, 20, {})}},
      // A right-angled slot: two creased corners where the profile was smooth, then smooth
      // again.
      {"SlotCutAndFilledBack", {wave, slot, wave}},
      // Same point count, one crease more: the ring layout changes, the points do not.
      {"CreaseWithoutNewPoints",
       {{{-0.5f, 1}, {0, 1}, {0.2f, 0.95f}, {0.5f, 0.9f}},
        {{-0.5f, 1}, {0, 1}, {0, 0.5f}, {0.5f, 0.5f}}}},
      {"LastPointMoved", {wave, Replace(wave, 39, 40, {wave[39] - deep})}},
      {"FirstPointMoved", {wave, Replace(wave, 0, 1, {wave[0] - deep})}},
      {"SecondPointMoved", {wave, Replace(wave, 1, 2, {wave[1] - deep})}},
      {"ToTheBlankAndBack", {wave, {{-0.5f, 1}, {0.5f, 1}}, wave}},
      {"ClearedAndBack", {wave, {}, wave}},
      {"Unchanged", {wave, wave}},
      {"ManyChangesInTurn", RandomChanges(300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LatheMeshWriter writer({0.0f, 0.0f}, 1.0f, 1.0f, kSegments);
    Mesh mesh;
    writer.Build(mesh, c.profiles[0]);
    for (size_t step = 1; step < c.profiles.size(); ++step) {
      SCOPED_TRACE("update " + std::to_string(step));
      mesh.ForgetChanges();
      const Mesh before = mesh;
      writer.Update(mesh, c.profiles[step],
                    SpanChange::Between(c.profiles[step - 1], c.profiles[step]));
      Mesh fresh;
      LatheMeshWriter({0.0f, 0.0f}, 1.0f, 1.0f, kSegments).Build(fresh, c.profiles[step]);
      EXPECT_EQ(MeshDifference(mesh, fresh), "");
      EXPECT_EQ(BoundsFault(mesh), "");
      EXPECT_EQ(UnmarkedChange(before, mesh), "");
    }
  }
}

// Bands of rings drawn as one where the profile runs straight; curves, creases and caps kept.
TEST(LatheMeshUpdateTest, TheLighterTrianglesMergeOnlyStraightRuns) {
  spindle::SinCosTable::Calculate(kSegments);
  auto line = [](float x0, float x1, float r, int n) {
    Profile p;
    for (int i = 0; i < n; ++i)
      p.emplace_back(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(n - 1), r);
    return p;
  };
  Profile step = line(-0.5f, 0, 1, 10);
  for (const glm::vec2& q : line(0, 0.5f, 0.5f, 10)) step.push_back(q);
  constexpr size_t kBand = 6 * kSegments;
  struct Case {
    std::string name;
    Profile profile;
    float tolerance;
    size_t bands;  // 0: the whole set
  };
  const std::vector<Case> cases = {
      {"CurveAtNoTolerance", Wave(40), 0, 0},
      {"Straight", line(-0.5f, 0.5f, 1, 20), 1e-4f, 1},
      // Along the top, down the step's face (its two creases), along the bottom.
      {"Step", step, 1e-4f, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LatheMeshWriter writer({0.0f, 0.0f}, 1.0f, 1.0f, kSegments);
    Mesh mesh;
    writer.Build(mesh, c.profile);
    writer.WriteLod(mesh, c.profile, c.tolerance, 0.99999f);
    if (c.bands == 0) {
      EXPECT_EQ(mesh.lodIndices(), mesh.indices());
    } else {
      EXPECT_EQ(mesh.lodIndices().size(), (c.bands + 1) * kBand);
      // The caps close the piece as before.
      EXPECT_TRUE(std::equal(mesh.indices().end() - kBand, mesh.indices().end(),
                             mesh.lodIndices().end() - kBand));
    }
    EXPECT_TRUE(mesh.IsValid());
  }
}

// The silhouette's lighter triangles: a straight run is one band, a curve keeps its points
// within the tolerance, and the bands cover what every point's triangles cover.
TEST(SilhouetteLodTest, TheLighterTrianglesMergeOnlyStraightRuns) {
  auto silhouette = [](const Profile& profile) {
    Mesh mesh;
    for (const glm::vec2& p : profile) {
      mesh.mutableVertices().push_back({p, 0});
      mesh.mutableVertices().push_back({p.x, -p.y, 0});
    }
    for (uint32_t v = 2; v < 2 * profile.size(); v += 2)
      mesh.mutableIndices().insert(mesh.mutableIndices().end(), {v - 2, v, v - 1, v - 1, v, v + 1});
    return mesh;
  };
  auto area = [](const Mesh& mesh, const std::vector<uint32_t>& indices) {
    double sum = 0;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
      const glm::vec3 a = mesh.vertices()[indices[t]], b = mesh.vertices()[indices[t + 1]],
                      c = mesh.vertices()[indices[t + 2]];
      sum += 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    }
    return sum;
  };
  Profile step;  // two straight runs of 10 points, and the step's face between them
  for (int i = 0; i < 10; ++i) step.emplace_back(-0.5f + 0.05f * static_cast<float>(i), 1.0f);
  for (int i = 0; i < 10; ++i) step.emplace_back(0.05f * static_cast<float>(i), 0.5f);
  struct Case {
    std::string name;
    Profile profile;
    float tolerance;
    size_t bands;  // 0: every point's own
  };
  const std::vector<Case> cases = {
      {"CurveAtNoTolerance", Wave(40), 0, 0},
      {"Step", step, 1e-4f, 3},
      {"CurveAtAPixel", Wave(40), 0.05f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh = silhouette(c.profile);
    spindle::TurningMeshProjectionBuilder::WriteLod(mesh, c.tolerance);
    const std::vector<uint32_t>& lod = mesh.lodIndices();
    if (c.name == "CurveAtNoTolerance") {
      EXPECT_EQ(lod, mesh.indices());
    }
    if (c.bands > 0) {
      EXPECT_EQ(lod.size(), 6 * c.bands);
    }
    if (c.name == "CurveAtAPixel") {
      EXPECT_LT(lod.size(), mesh.indices().size());
      EXPECT_GT(lod.size(), 6u);
    }
    // Both halves wind the same way as the whole set's, and cover as much to within the
    // tolerance along the outline.
    const double whole = area(mesh, mesh.indices()), lighter = area(mesh, lod);
    EXPECT_NEAR(lighter, whole, 2.0 * c.tolerance + 1e-5);
    EXPECT_TRUE(mesh.IsValid());
  }
}

class MeshesAfterCutsTest : public testing_support::EngineTest {
 protected:
  MeshesAfterCutsTest() {
    lathe = testing_support::BuildTurningScene(*engine);
    Frames(1);
  }
  testing_support::TurningScene lathe;
};

// Real cuts through the wood, each checked against meshes built from nothing.
TEST_F(MeshesAfterCutsTest, TheMeshesAfterEachCutEqualFreshOnes) {
  auto p = [](float x, float y) { return spindle::VectorEx::ToVector2i(glm::vec2(x, y)); };
  struct Cut {
    std::string name;
    spindle::IntPolygon clip;
  };
  const std::vector<Cut> cuts = {
      {"Groove", {p(-0.2f, -2), p(0.2f, -2), p(0.2f, -0.8f), p(-0.2f, -0.8f)}},
      {"ShallowerInTheGroove", {p(-0.1f, -2), p(0.1f, -2), p(0.1f, -0.78f), p(-0.1f, -0.78f)}},
      {"SlantAddsRings", {p(0.25f, -2), p(0.45f, -1.4f), p(0.45f, -0.7f), p(0.3f, -0.75f)}},
      {"SmallNick", {p(-0.35f, -2), p(-0.34f, -2), p(-0.34f, -0.99f), p(-0.35f, -0.99f)}},
      {"TheEndShortened", {p(0.4f, -2), p(0.8f, -2), p(0.8f, 0), p(0.4f, 0)}},
      {"PartsThePiece", {p(-0.31f, -2), p(-0.29f, -2), p(-0.29f, 0.1f), p(-0.31f, 0.1f)}},
  };
  const float width = lathe.wood->Width(), height = lathe.wood->Height();
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.name);
    const size_t pointsBefore = lathe.wood->Edge().size();
    lathe.wood->Clip(cut.clip);
    const Profile& edge = lathe.wood->Edge();
    EXPECT_NE(edge.size(), 0u);
    if (cut.name == "SlantAddsRings") {
      EXPECT_GT(edge.size(), pointsBefore);
    }

    Mesh fresh;
    spindle::TurningMeshBuilder::BuildMesh(fresh, edge, {0, 0}, width, height, kSegments);
    EXPECT_EQ(MeshDifference(lathe.latheMesh(), fresh), "");
    EXPECT_EQ(BoundsFault(lathe.latheMesh()), "");

    const Mesh& s = *lathe.silhouette->mesh;
    std::vector<glm::vec3> outline;
    std::vector<uint32_t> strip;
    for (size_t i = 0; i < edge.size(); ++i) {
      outline.insert(outline.end(), {{edge[i], 0}, {edge[i].x, -edge[i].y, 0}});
      const auto v = static_cast<uint32_t>(2 * i);
      if (i > 0) strip.insert(strip.end(), {v - 2, v, v - 1, v - 1, v, v + 1});
    }
    EXPECT_EQ(FirstDifference("silhouette vertices", s.vertices(), outline), "");
    EXPECT_EQ(FirstDifference("silhouette indices", s.indices(), strip), "");
    EXPECT_EQ(BoundsFault(s), "");
  }
}

}  // namespace
