// Exporting a finished piece: a closed, outward-facing print of the right volume, a textured
// model with the game's texture layout, and nothing half-written when the files cannot go.
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "export/piece_export.h"
#include "export/piece_solid.h"
#include "support/engine_test.h"
#include "support/turning_scene.h"
#include "turning/turning_mesh_builder.h"
#include "turning/vector_ex.h"

namespace spindle {
namespace {

// A binary STL file read back: the corners of every triangle.
std::vector<std::array<glm::vec3, 3>> ReadStl(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  uint32_t count = 0;
  std::memcpy(&count, data.data() + 80, 4);
  // Binary STL is an 80-byte header, a 4-byte count and 50 bytes a triangle, so the size must come
  // to 84 + 50 * count exactly.
  EXPECT_EQ(data.size(), 84u + 50u * count);
  std::vector<std::array<glm::vec3, 3>> triangles(count);
  // Each record opens with a 12-byte normal, which is skipped. The 36 bytes after it are nine
  // floats, the same layout as three vec3 in a row.
  for (uint32_t i = 0; i < count; ++i)
    std::memcpy(triangles[i].data(), data.data() + 84 + 50 * i + 12, 36);
  return triangles;
}

// Closed and consistently oriented: every directed edge appears once and its reverse once;
// no triangle is degenerate or repeated.
std::string ManifoldFault(const std::vector<std::array<glm::vec3, 3>>& triangles) {
  using Key = std::array<float, 3>;
  // Corners are compared by exact float values, so neighbouring triangles must write a shared
  // corner identically; the smallest gap shows up as an open edge.
  std::map<std::pair<Key, Key>, int> directed;
  std::map<std::array<Key, 3>, int> seen;
  auto key = [](glm::vec3 v) { return Key{v.x, v.y, v.z}; };
  for (const auto& t : triangles) {
    if (glm::length(glm::cross(t[1] - t[0], t[2] - t[0])) <= 0) return "a degenerate triangle";
    std::array<Key, 3> sorted{key(t[0]), key(t[1]), key(t[2])};
    // Sorting drops the winding and the starting corner from the key, so a triangle laid over its
    // own reversed copy also counts as repeated.
    std::sort(sorted.begin(), sorted.end());
    if (seen[sorted]++) return "a repeated triangle";
    for (int k = 0; k < 3; ++k)
      if (directed[{key(t[k]), key(t[(k + 1) % 3])}]++) return "an edge used twice one way";
  }
  for (const auto& [edge, count] : directed)
    if (!directed.count({edge.second, edge.first})) return "an open edge";
  return {};
}

// Adds up the signed tetrahedra between the origin and each triangle; the triple product is six
// times such a volume. For a closed mesh the sum is positive when the triangles face outwards, so
// the ratio checks below also fail on one turned inside out.
double Volume(const std::vector<std::array<glm::vec3, 3>>& triangles) {
  double v = 0;
  for (const auto& t : triangles)
    v += glm::dot(glm::dvec3(t[0]), glm::cross(glm::dvec3(t[1]), glm::dvec3(t[2])));
  return v / 6;
}

class PieceExportTest : public testing_support::EngineTest {
 protected:
  PieceExportTest() : scene_(testing_support::BuildTurningScene(*engine)) { Frames(1); }

  // Exports the wood as it stands now, and fails the test if the export does. A second call with
  // the same name replaces the first call's files, which the loop over carved shapes relies on.
  std::vector<std::filesystem::path> Export(const std::string& name = "level1") {
    FinishedPiece piece;
    piece.profile = scene_.wood->Edge();
    piece.mesh = &scene_.latheMesh();
    piece.texture = &texture_;
    std::vector<std::filesystem::path> written;
    std::string error;
    EXPECT_TRUE(ExportPiece(folder(), name, piece, layout_, written, error)) << error;
    return written;
  }
  std::filesystem::path folder() const { return dataDir.path() / "exports"; }
  // Cuts the rectangle [x0, x1] × [y0, y1] of the lathe's plane out of the wood.
  void Cut(float x0, float x1, float y0, float y1) {
    // The wood is cut on the negative side of the axis, while Edge and SetEdge use positive radii:
    // a cut from -1.1 to -0.4 through a blank of radius 1 leaves a neck of radius 0.4.
    scene_.wood->Clip(IntPolygon{VectorEx::ToVector2i({x0, y0}), VectorEx::ToVector2i({x1, y0}),
                                 VectorEx::ToVector2i({x1, y1}), VectorEx::ToVector2i({x0, y1})});
  }

  testing_support::TurningScene scene_;
  platform::Texture2D texture_{32, 16, platform::Color{0.2f, 0.3f, 0.9f, 1}};
  PrintLayout layout_;
};

TEST_F(PieceExportTest, TheBlankIsAClosedCylinderOfItsVolume) {
  const auto written = Export();
  ASSERT_EQ(written.size(), 5u);
  for (const char* file :
       {"level1.obj", "level1.mtl", "level1.png", "level1.stl", "level1-profile.json"})
    EXPECT_TRUE(std::filesystem::is_regular_file(folder() / file)) << file;
  const auto triangles = ReadStl(folder() / "level1.stl");
  EXPECT_EQ(ManifoldFault(triangles), "");
  // The blank is 1 long and 1 in radius: 100 mm tall, so 100 mm in radius.
  const double expected = std::numbers::pi * 100 * 100 * 100;
  // The tolerance leaves room for flat sides in place of a true circle. An inscribed prism of 36
  // sides would lack 0.507 percent and fail; one of 37 lacks 0.48 percent and passes.
  EXPECT_NEAR(Volume(triangles) / expected, 1, 0.005);
  std::ifstream json(folder() / "level1-profile.json");
  const std::string text{std::istreambuf_iterator<char>(json), std::istreambuf_iterator<char>()};
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the file open.
  EXPECT_EQ(text.rfind("{\"scale\": 100, \"points\": [[-0.5, 1], [0.5, 1]]}", 0), 0u) << text;
}

TEST_F(PieceExportTest, CarvedSplitAndSandedPiecesAreClosedWithTheirProfilesVolume) {
  struct Case {
    const char* name;
    std::function<void()> shape;
  } cases[] = {
      {"grooved", [&] { Cut(-0.2f, 0.1f, -1.1f, -0.4f); }},
      {"split off at the axis", [&] { Cut(0.2f, 0.25f, -1.1f, 0.1f); }},
      {"a neck that touches the axis",
       [&] {
         // The radius is zero all the way from 0 to 0.1, so there is no wood between the two
         // bodies; rings collapsed to a point there would show up as degenerate triangles.
         scene_.wood->SetEdge({{-0.5f, 0.8f}, {0, 0}, {0.1f, 0}, {0.5f, 0.6f}});
       }},
      {"sanded round",
       [&] {
         std::vector<glm::vec2> round;
         for (int i = 0; i <= 40; ++i) {
           const float x = -0.5f + i / 40.0f;
           // The radius runs from 0.3 at both ends to 0.3 + 0.6 * 0.5 = 0.6 in the middle. The max
           // keeps rounding at the ends from handing sqrt a negative number.
           round.emplace_back(x, 0.3f + 0.6f * std::sqrt(std::max(0.0f, 0.25f - x * x)));
         }
         scene_.wood->SetEdge(round);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cuts add up, so each case starts from a fresh blank.
    scene_.Reset();
    c.shape();
    Export();
    const auto triangles = ReadStl(folder() / "level1.stl");
    EXPECT_EQ(ManifoldFault(triangles), "");
    const std::vector<glm::vec2>& profile = scene_.wood->Edge();
    // The scale is worked out from the profile this case left, with the same layout the export
    // used, so the expected volume does not depend on the mesh.
    const double scale = MillimetresPerUnit(profile, layout_);
    EXPECT_NEAR(Volume(triangles) / ProfileVolume(profile, scale), 1, 0.005);
  }
}

TEST_F(PieceExportTest, TheModelCarriesTheMeshsTextureLayout) {
  Cut(-0.2f, 0.1f, -1.1f, -0.6f);
  Export();
  std::ifstream obj(folder() / "level1.obj");
  const platform::Mesh& mesh = scene_.latheMesh();
  std::vector<glm::vec2> uv;
  size_t vertices = 0, faces = 0;
  bool facesUseTheirVertexUv = true;
  for (std::string line; std::getline(obj, line);) {
    std::istringstream words(line);
    std::string tag;
    words >> tag;
    if (tag == "v") ++vertices;
    if (tag == "vt") uv.emplace_back(), words >> uv.back().x >> uv.back().y;
    if (tag == "f") {
      ++faces;
      // A corner reads v/vt/vn. For 7/7/9 the text before the first slash and the text between the
      // two are both 7, which holds when positions and texture coordinates are written in the same
      // order.
      for (std::string corner; words >> corner;)
        facesUseTheirVertexUv &=
            corner.substr(0, corner.find('/')) ==
            corner.substr(corner.find('/') + 1, corner.rfind('/') - corner.find('/') - 1);
    }
  }
  EXPECT_EQ(vertices, mesh.vertices().size());
  EXPECT_EQ(faces * 3, mesh.indices().size());
  EXPECT_TRUE(facesUseTheirVertexUv);
  ASSERT_EQ(uv.size(), mesh.uv().size());
  for (size_t i = 0; i < uv.size(); ++i) EXPECT_NEAR(glm::distance(uv[i], mesh.uv()[i]), 0, 1e-5f);
  std::ifstream mtl(folder() / "level1.mtl");
  const std::string text{std::istreambuf_iterator<char>(mtl), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("map_Kd level1.png"), std::string::npos);
}

TEST_F(PieceExportTest, FilesThatCannotBeWrittenLeaveNothingBehind) {
  Export();  // a first export stays as it was
  const auto before = std::filesystem::last_write_time(folder() / "level1.stl");
  std::filesystem::create_directories(folder() / "level2.png");  // in the way of one file
  FinishedPiece piece;
  piece.profile = scene_.wood->Edge();
  std::vector<std::filesystem::path> written;
  std::string error;
  EXPECT_FALSE(ExportPiece(folder(), "level2", piece, layout_, written, error));
  EXPECT_NE(error.find("level2.png is in the way"), std::string::npos) << error;
  // A folder where a file is.
  std::ofstream(dataDir.path() / "plain");
  EXPECT_FALSE(ExportPiece(dataDir.path() / "plain", "level1", piece, layout_, written, error));
  EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
  if (::geteuid() != 0) {  // permissions do not stop root
    std::filesystem::create_directories(dataDir.path() / "locked");
    // Without the write bit the folder can be entered and listed but takes no new files.
    std::filesystem::permissions(dataDir.path() / "locked", std::filesystem::perms::owner_read |
                                                                std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ExportPiece(dataDir.path() / "locked", "level1", piece, layout_, written, error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  }
  // Lists everything in the folder, so a leftover temporary file or a finished level2 file would
  // show up too. The one level2 name allowed is the directory made above. Directory order is
  // unspecified, hence the sort.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"level1-profile.json", "level1.mtl", "level1.obj",
                                            "level1.png", "level1.stl", "level2.png"}));
  EXPECT_EQ(std::filesystem::last_write_time(folder() / "level1.stl"), before);
}

}  // namespace
}  // namespace spindle
