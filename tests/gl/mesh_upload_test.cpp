// Meshes edited in part on the device: what is drawn after an upload of the marked ranges, or
// of the lighter triangles, is what a mesh uploaded whole draws.

#include <gtest/gtest.h>

#include "gl/gl_test_support.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {

using platform::Mesh;

class MeshUploadTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    if (IsSkipped()) return;
    auto* camera = engine->scene().CreateObject("Camera");
    camera->transform().SetPosition({0, 0, -6});
    auto* c = camera->AddComponent<platform::Camera>();
    c->orthographic = true;
    c->orthographicSize = 2;
    c->backgroundColor = {0, 0, 0, 1};
    edited = Add();
    reference = Add();
  }

  platform::MeshRenderer* Add() {
    auto* object = engine->scene().CreateObject("Strip");
    object->AddComponent<platform::MeshFilter>()->sharedMesh = std::make_shared<Mesh>();
    auto* strip = object->AddComponent<platform::MeshRenderer>();
    strip->sharedMaterial = std::make_shared<platform::Material>("Spindle/UnlitColor");
    strip->sharedMaterial->SetColor("_Color", {1, 1, 1, 1});
    return strip;
  }
  static Mesh& MeshOf(platform::MeshRenderer* strip) {
    return *strip->gameObject().GetComponent<platform::MeshFilter>()->sharedMesh;
  }

  // The edited mesh drawn alone, then a copy of it (uploaded whole) alone.
  void ExpectSamePicture() {
    MeshOf(reference) = MeshOf(edited);
    reference->SetEnabled(false);
    edited->SetEnabled(true);
    const auto drawn = DrawFrame();
    edited->SetEnabled(false);
    reference->SetEnabled(true);
    const auto whole = DrawFrame();
    EXPECT_EQ(drawn->rgba(), whole->rgba());
    edited->SetEnabled(true);
    reference->SetEnabled(false);
  }

  platform::MeshRenderer* edited = nullptr;
  platform::MeshRenderer* reference = nullptr;
};

// A strip of `columns` quads across the view, from y = −1 to `top`.
void Strip(Mesh& mesh, int columns, float top) {
  std::vector<glm::vec3> v;
  std::vector<uint32_t> t;
  for (int i = 0; i <= columns; ++i) {
    const float x = -1.8f + 3.6f * static_cast<float>(i) / static_cast<float>(columns);
    v.insert(v.end(), {{x, -1, 0}, {x, top, 0}});
    if (i == 0) continue;
    const auto b = static_cast<uint32_t>(2 * i);
    t.insert(t.end(), {b - 2, b - 1, b, b, b - 1, b + 1});
  }
  mesh.SetVertices(std::move(v));
  mesh.SetIndices(std::move(t));
}

TEST_F(MeshUploadTest, PartialEditsDrawAsAWholeUploadDoes) {
  Mesh& mesh = MeshOf(edited);
  mesh.MarkDynamic();
  Strip(mesh, 8, 1);
  DrawFrame();

  // The right half's top edge lowered: only those vertices marked.
  for (size_t i = 11; i < mesh.vertices().size(); i += 2) mesh.mutableVertices()[i].y = 0;
  mesh.MarkChanged({11, mesh.vertices().size()}, {});
  ExpectSamePicture();

  // The first two quads' triangles turned into slivers: only their indices marked.
  for (size_t i = 0; i < 12; ++i) mesh.mutableIndices()[i] = 0;
  mesh.MarkChanged({}, {0, 12});
  ExpectSamePicture();

  // Grown past the buffers' room: the marked tail alone would not do.
  Strip(mesh, 40, 0.5f);
  mesh.ForgetChanges();
  mesh.MarkChanged({70, mesh.vertices().size()}, {400, mesh.indices().size()});
  ExpectSamePicture();
}

TEST_F(MeshUploadTest, CamerasDrawTheLighterTrianglesWhenThereAreAny) {
  Mesh& mesh = MeshOf(edited);
  Strip(mesh, 8, 1);
  // Only the left half, as the lighter set.
  mesh.mutableLodIndices().assign(mesh.indices().begin(), mesh.indices().begin() + 24);
  mesh.MarkLodChanged();
  Mesh half = mesh;
  half.mutableIndices().resize(24);
  half.mutableLodIndices().clear();
  half.MarkChanged();
  edited->SetEnabled(true);
  reference->SetEnabled(false);
  const auto drawn = DrawFrame();
  MeshOf(reference) = half;
  edited->SetEnabled(false);
  reference->SetEnabled(true);
  EXPECT_EQ(drawn->rgba(), DrawFrame()->rgba());

  // Without them, the whole strip again.
  mesh.mutableLodIndices().clear();
  mesh.MarkLodChanged();
  MeshOf(reference) = mesh;
  ExpectSamePicture();
  EXPECT_NE(drawn->rgba(), DrawFrame()->rgba());
}

}  // namespace
