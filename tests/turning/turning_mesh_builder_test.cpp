// The lathe mesh and the silhouette: their layout, texture channels, normals and winding.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "support/engine_test.h"
#include "support/turning_scene.h"
#include "turning/sin_cos_table.h"
#include "turning/vector_ex.h"

namespace {

using spindle::TurningMeshBuilder;
using Profile = std::vector<glm::vec2>;

constexpr int kSegments = 50;

platform::Mesh Build(const Profile& profile, glm::vec2 basePos = {0, 0}, float width = 1) {
  spindle::SinCosTable::Calculate(kSegments);
  platform::Mesh mesh;
  TurningMeshBuilder::BuildMesh(mesh, profile, basePos, width, 1, kSegments);
  return mesh;
}

int Rings(const platform::Mesh& mesh) {
  return (mesh.vertexCount() - 2 * kSegments - 4) / (kSegments + 1);
}

const Profile kBlank = {{-0.5f, 1}, {0.5f, 1}};
const Profile kStep = {{-0.5f, 1}, {0, 1}, {0, 0.5f}, {0.5f, 0.5f}};

TEST(TurningMeshBuilderTest, CountsFollowTheRingsAndTheProfile) {
  struct Case {
    std::string name;
    Profile profile;
    int rings, vertices, indices;
  };
  const std::vector<Case> cases = {
      {"Blank", kBlank, 2, 206, 600},
      // Two right-angle corners between long segments: each gets a second, creased ring.
      {"Step", kStep, 6, 6 * 51 + 104, 6 * 4 * kSegments},
      // Short segments round the same corners smoothly.
      {"SmallStep",
       {{-0.5f, 1}, {-0.1f, 1}, {-0.1f, 0.9f}, {-0.05f, 0.9f}},
       4,
       4 * 51 + 104,
       6 * 4 * kSegments},
      {"Gentle", {{-0.5f, 1}, {0, 0.9f}, {0.5f, 1}}, 3, 3 * 51 + 104, 6 * 3 * kSegments},
      {"OnePoint", {{0, 1}}, 0, 0, 0},
      {"Empty", {}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::Mesh mesh = Build(c.profile);
    EXPECT_EQ(mesh.vertexCount(), c.vertices);
    EXPECT_EQ(static_cast<int>(mesh.indices().size()), c.indices);
    if (c.vertices == 0) continue;
    EXPECT_EQ(Rings(mesh), c.rings);
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.uv().size(), mesh.vertices().size());
    EXPECT_EQ(mesh.uv2().size(), mesh.vertices().size());
    EXPECT_EQ(mesh.normals().size(), mesh.vertices().size());
  }
}

TEST(TurningMeshBuilderTest, TextureChannelsFollowTheLayoutThePainterPaintsInto) {
  // A carved profile the full width of the blank, off the origin.
  const glm::vec2 base{2, 0.5f};
  const Profile profile = {{1.5f, 1.5f}, {2, 1}, {2.5f, 1}};  // radius 1, 0.5, 0.5
  const platform::Mesh mesh = Build(profile, base);
  ASSERT_EQ(Rings(mesh), 3);
  const int c1 = kSegments + 1;
  const auto& uv = mesh.uv();
  const auto& uv2 = mesh.uv2();
  for (int k = 0; k <= kSegments; ++k) {
    SCOPED_TRACE(k);
    const float v = static_cast<float>(k) / kSegments * 0.8f;
    EXPECT_NEAR(uv[k].x, 0.1f, 1e-6f);
    EXPECT_NEAR(uv[c1 + k].x, 0.5f, 1e-6f);
    EXPECT_NEAR(uv[2 * c1 + k].x, 0.9f, 1e-6f);
    EXPECT_NEAR(uv[k].y, v, 1e-6f);
    // The relative radius: 1 on the blank's surface, a half at the carved middle.
    EXPECT_NEAR(uv2[k].y, 1.0f, 1e-6f);
    EXPECT_NEAR(uv2[c1 + k].y, 0.5f, 1e-6f);
    EXPECT_EQ(uv2[k].x, 0.0f);
    // Positions relative to the axis at the base position.
    EXPECT_NEAR(mesh.vertices()[c1 + k].x, 0.0f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec2(mesh.vertices()[c1 + k].y, mesh.vertices()[c1 + k].z)), 0.5f,
                1e-5f);
  }
  // The caps: discs of radius 0.09 around (0.1, 0.9) and (0.9, 0.9), no second channel.
  const int left = 3 * c1, right = left + kSegments + 2;
  EXPECT_EQ(uv[left], glm::vec2(0.1f, 0.9f));
  EXPECT_EQ(uv[right], glm::vec2(0.9f, 0.9f));
  for (int k = 0; k <= kSegments; ++k) {
    EXPECT_NEAR(glm::length(uv[left + 1 + k] - glm::vec2(0.1f, 0.9f)), 0.09f, 1e-5f);
    EXPECT_NEAR(glm::length(uv[right + 1 + k] - glm::vec2(0.9f, 0.9f)), 0.09f, 1e-5f);
    EXPECT_EQ(uv2[left + 1 + k], glm::vec2(0.0f));
    EXPECT_EQ(mesh.vertices()[left + 1 + k], mesh.vertices()[k]);
    EXPECT_EQ(mesh.vertices()[right + 1 + k], mesh.vertices()[2 * c1 + k]);
  }
  EXPECT_EQ(mesh.vertices()[left], glm::vec3(-0.5f, 0, 0));
  EXPECT_EQ(mesh.vertices()[right], glm::vec3(0.5f, 0, 0));
}

class MeshesOnTheWoodTest : public testing_support::EngineTest {
 protected:
  MeshesOnTheWoodTest() {
    lathe = testing_support::BuildTurningScene(*engine);
    Frames(1);
  }
  testing_support::TurningScene lathe;
};

// Seen from outside, every face winds clockwise on screen, so (b − a) × (c − a) points out of
// the piece; the vertex normals agree with it. Checked on profiles made by real cuts too.
TEST_F(MeshesOnTheWoodTest, NormalsAndWindingFaceOutward) {
  std::vector<std::pair<std::string, Profile>> profiles = {{"Blank", kBlank}, {"Step", kStep}};
  // The wood carved by real cuts: a narrow slot and a slanted sweep.
  auto p = [](float x, float y) { return spindle::VectorEx::ToVector2i(glm::vec2(x, y)); };
  lathe.wood->Clip({p(-0.3f, -2), p(-0.2f, -2), p(-0.2f, -0.6f), p(-0.3f, -0.6f)});
  lathe.wood->Clip({p(0, -2), p(0.3f, -1.4f), p(0.3f, -0.8f), p(0.1f, -0.75f), p(0, -1.1f)});
  profiles.emplace_back("Carved", lathe.wood->Edge());
  for (const auto& [name, profile] : profiles) {
    SCOPED_TRACE(name);
    const platform::Mesh mesh = Build(profile);
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const int sideVertices = Rings(mesh) * (kSegments + 1);
    const auto& idx = mesh.indices();
    int checked = 0;
    for (size_t t = 0; t < idx.size(); t += 3) {
      const glm::vec3 a = v[idx[t]], b = v[idx[t + 1]], c = v[idx[t + 2]];
      const glm::vec3 face = glm::cross(b - a, c - a);
      if (glm::length(face) < 1e-9f) continue;  // a sliver on the seam or the axis
      const glm::vec3 vertexNormal = n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]];
      EXPECT_GT(glm::dot(face, vertexNormal), 0) << "triangle " << t / 3;
      if (static_cast<int>(idx[t]) >= sideVertices) {
        // Cap triangles face out along the axis, the left one toward -x.
        const float outward = static_cast<int>(idx[t]) == sideVertices ? -1.0f : 1.0f;
        EXPECT_GT(face.x * outward, 0) << "cap triangle " << t / 3;
      }
      ++checked;
    }
    EXPECT_GT(checked, static_cast<int>(idx.size() / 3) * 9 / 10);
    // On a surface parallel to the axis the normal points away from it.
    for (int k = 0; k <= kSegments; ++k) {
      const glm::vec3 radial(0, v[static_cast<size_t>(k)].y, v[static_cast<size_t>(k)].z);
      EXPECT_NEAR(glm::length(n[static_cast<size_t>(k)]), 1.0f, 1e-5f);
      if (name == "Blank") {
        EXPECT_GT(glm::dot(n[static_cast<size_t>(k)], radial), 0.99f);
      }
    }
    EXPECT_EQ(n[static_cast<size_t>(sideVertices)], glm::vec3(-1, 0, 0));
    EXPECT_EQ(n[static_cast<size_t>(sideVertices + kSegments + 2)], glm::vec3(1, 0, 0));
  }
}

TEST_F(MeshesOnTheWoodTest, BothMeshesAreRewrittenInPlaceAfterEveryChange) {
  const platform::Mesh* lathePointer = lathe.lathe->mesh.get();
  const platform::Mesh* silhouettePointer = lathe.silhouette->mesh.get();
  EXPECT_EQ(lathe.wood->gameObject().GetComponent<platform::MeshFilter>()->sharedMesh.get(),
            lathePointer);
  EXPECT_EQ(lathe.silhouette->gameObject().GetComponent<platform::MeshFilter>()->sharedMesh.get(),
            silhouettePointer);
  EXPECT_TRUE(lathe.lathe->mesh->isDynamic());
  EXPECT_TRUE(lathe.silhouette->mesh->isDynamic());

  auto p = [](float x, float y) { return spindle::VectorEx::ToVector2i(glm::vec2(x, y)); };
  lathe.wood->Clip({p(-0.1f, -2), p(0.1f, -2), p(0.1f, -0.7f), p(-0.1f, -0.7f)});
  const size_t points = lathe.wood->Edge().size();
  ASSERT_EQ(points, 6u);
  EXPECT_EQ(lathe.lathe->mesh.get(), lathePointer);
  EXPECT_EQ(lathe.latheMesh().vertices(), Build(lathe.wood->Edge()).vertices());

  // The silhouette: the profile and its mirror image about the axis, a strip of quads.
  const platform::Mesh& s = *lathe.silhouette->mesh;
  EXPECT_EQ(lathe.silhouette->mesh.get(), silhouettePointer);
  ASSERT_EQ(s.vertexCount(), static_cast<int>(2 * points));
  ASSERT_EQ(s.indices().size(), 6 * points - 6);
  EXPECT_TRUE(s.uv().empty());
  EXPECT_TRUE(s.normals().empty());
  for (size_t i = 0; i < points; ++i) {
    const glm::vec2 e = lathe.wood->Edge()[i];
    EXPECT_EQ(s.vertices()[2 * i], glm::vec3(e.x, e.y, 0));
    EXPECT_EQ(s.vertices()[2 * i + 1], glm::vec3(e.x, -e.y, 0));
  }
  const std::vector<uint32_t> firstQuad = {0, 2, 1, 1, 2, 3};
  EXPECT_EQ(std::vector<uint32_t>(s.indices().begin(), s.indices().begin() + 6), firstQuad);

  // A piece moved along the axis: both meshes are relative to the wood's position. (Off the
  // axis height the builder's formulas give radius − 2b, as the profile negates y: the stage
  // keeps the wood at y = 0.)
  lathe.wood->transform().SetLocalPosition({1, 0, 0});
  lathe.wood->InitOrResetState();
  EXPECT_EQ(s.vertices()[0], glm::vec3(-0.5f, 1, 0));
  EXPECT_EQ(lathe.latheMesh().vertices()[0], glm::vec3(-0.5f, 0, 1));

  // A cleared piece leaves both empty until the next blank.
  lathe.wood->Clip({p(-5, -5), p(5, -5), p(5, 5), p(-5, 5)});
  EXPECT_EQ(lathe.latheMesh().vertexCount(), 0);
  EXPECT_EQ(s.vertexCount(), 0);
  EXPECT_TRUE(s.indices().empty());
}

TEST_F(MeshesOnTheWoodTest, ASilhouetteDestroyedBeforeTheWoodLeavesItsNotifications) {
  auto p = [](float x, float y) { return spindle::VectorEx::ToVector2i(glm::vec2(x, y)); };
  lathe.wood->Clip({p(-5, -5), p(5, -5), p(5, 5), p(-5, 5)});  // both meshes empty
  const std::shared_ptr<platform::Mesh> silhouetteMesh = lathe.silhouette->mesh;
  engine->scene().Destroy(&lathe.silhouette->gameObject());
  Frames(1);
  lathe.wood->InitOrResetState();
  EXPECT_GT(lathe.latheMesh().vertexCount(), 0);  // the lathe mesh still follows the wood
  EXPECT_EQ(silhouetteMesh->vertexCount(), 0);    // the destroyed builder is no longer called
}

}  // namespace
