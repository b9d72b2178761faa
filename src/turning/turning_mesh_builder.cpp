#include "turning/turning_mesh_builder.h"

#include <glm/geometric.hpp>

#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "turning/math_extension.h"
#include "turning/sin_cos_table.h"
#include "turning/wood_shape_controller.h"

namespace spindle {
namespace {

using Rings = std::vector<TurningMeshBuilder::EdgeVertexProp>;

// One ring per profile point, two at a corner of about a right angle or sharper between long
// segments, so that the corner gets a crease rather than a smeared normal.
Rings BuildRings(const std::vector<glm::vec2>& e) {
  const int count = static_cast<int>(e.size());
  Rings rings;
  rings.reserve(static_cast<size_t>(count) * 2);
  rings.push_back({MathExtension::CrossWithNormalization(e[1] - e[0]), 0, 0});
  for (int i = 1; i + 1 < count; ++i) {
    const glm::vec2 d1 = e[static_cast<size_t>(i)] - e[static_cast<size_t>(i - 1)];
    const glm::vec2 d2 = e[static_cast<size_t>(i + 1)] - e[static_cast<size_t>(i)];
    const float s = glm::length(d1) + glm::length(d2);
    const float turn = s * glm::dot(d1, d2);  // formed in single precision
    if (s > 0.5f && static_cast<double>(turn) < 0.005) {
      rings.push_back({MathExtension::Cross(d1), i, 0});
      rings.push_back({MathExtension::Cross(d2), i, 1});
    } else {
      rings.push_back({MathExtension::Cross(d1 + d2), i, 0});
    }
  }
  rings.push_back({MathExtension::CrossWithNormalization(e[static_cast<size_t>(count - 1)] -
                                                         e[static_cast<size_t>(count - 2)]),
                   count - 1, 0});
  return rings;
}

}  // namespace

void TurningMeshBuilder::BuildMesh(platform::Mesh& mesh, const std::vector<glm::vec2>& e,
                                   glm::vec2 basePos, float width, float height, int c) {
  mesh.Clear();
  const int count = static_cast<int>(e.size());
  if (count < 2) return;
  const Rings rings = BuildRings(e);
  const int p = static_cast<int>(rings.size());
  const size_t vertexCount = static_cast<size_t>(p * (c + 1) + 2 * c + 4);

  // The mesh's own arrays are refilled in place: after the first cuts they have the capacity,
  // so a rebuild allocates nothing.
  std::vector<glm::vec3>& positions = mesh.mutableVertices();
  std::vector<glm::vec2>& uv = mesh.mutableUV();
  std::vector<glm::vec2>& uv2 = mesh.mutableUV2();
  std::vector<glm::vec3>& normals = mesh.mutableNormals();
  std::vector<uint32_t>& indices = mesh.mutableIndices();
  positions.resize(vertexCount);
  uv.resize(vertexCount);
  uv2.assign(vertexCount, glm::vec2(0.0f));
  normals.resize(vertexCount);
  indices.resize(static_cast<size_t>(6 * count * c));
  uint32_t* t = indices.data();
  auto triangle = [&t](int a, int b, int d) {
    *t++ = static_cast<uint32_t>(a);
    *t++ = static_cast<uint32_t>(b);
    *t++ = static_cast<uint32_t>(d);
  };
  const float cf = static_cast<float>(c);

  // The side: ring j around profile point edgeIndex, with a seam vertex at k = c.
  for (int j = 0; j < p; ++j) {
    const auto& ring = rings[static_cast<size_t>(j)];
    const glm::vec2 point = e[static_cast<size_t>(ring.edgeIndex)];
    const float x = point.x - basePos.x;
    const float r = point.y - basePos.y;
    const float u = (point.x - e[0].x) / width * 0.8f + 0.1f;
    // The ring rotation turns (nx, ny, 0) into (nx, ny·sin, ny·cos): the same for every vertex
    // of the ring up to the angle, so the length to normalise by is the ring's own.
    const float length = glm::length(ring.baseNormal);
    const glm::vec2 n = length > 0 ? ring.baseNormal / length : glm::vec2(0.0f);
    const bool joined = j > 0 && ring.skip == 0;
    for (int k = 0; k <= c; ++k) {
      const int v = j * (c + 1) + k;
      const auto vi = static_cast<size_t>(v);
      const float sin = SinCosTable::GetSinValue(k), cos = SinCosTable::GetCosValue(k);
      positions[vi] = {x, r * sin, r * cos};
      uv[vi] = {u, static_cast<float>(k) / cf * 0.8f};
      uv2[vi] = {0.0f, r / height};
      normals[vi] = {n.x, n.y * sin, n.y * cos};
      if (joined && k < c) {
        triangle(v, v + 1, v - c - 1);
        triangle(v - c - 1, v + 1, v - c);
      }
    }
  }

  // The caps: discs of texture around (0.1, 0.9) and (0.9, 0.9), facing out along the axis.
  const int c0 = p * (c + 1);
  const int c1 = c0 + c + 2;
  auto cap = [&](int centre, int firstSide, float endX, float centreU, float normalX) {
    const auto ci = static_cast<size_t>(centre);
    positions[ci] = {endX, 0.0f, 0.0f};
    uv[ci] = {centreU, 0.9f};
    normals[ci] = {normalX, 0.0f, 0.0f};
    for (int k = 0; k <= c; ++k) {
      const auto vi = static_cast<size_t>(centre + 1 + k);
      positions[vi] = positions[static_cast<size_t>(firstSide + k)];
      normals[vi] = {normalX, 0.0f, 0.0f};
      uv[vi] = {centreU + 0.09f * SinCosTable::GetCosValue(k),
                0.9f + 0.09f * SinCosTable::GetSinValue(k)};
      if (k < c) {
        if (normalX < 0) {
          triangle(centre, centre + 1 + k, centre + 2 + k);
        } else {
          triangle(centre, centre + 2 + k, centre + 1 + k);
        }
      }
    }
  };
  cap(c0, 0, e.front().x - basePos.x, 0.1f, -1.0f);
  cap(c1, (p - 1) * (c + 1), e.back().x - basePos.x, 0.9f, 1.0f);

  mesh.MarkChanged();
  mesh.RecalculateBounds();
}

void TurningMeshBuilder::Awake() {
  controller = gameObject().GetComponent<WoodShapeController>();
  width = controller->Width();
  height = controller->Height();
  circumferenceSegmentCount = controller->CircumferenceSegmentCount();
  platform::Ref<TurningMeshBuilder> self(this);
  controller->AddPostShapeChangeAction([self] {
    if (self) self->UpdateMesh();
  });
  mesh = std::make_shared<platform::Mesh>();
  mesh->name = "turned wood";
  mesh->MarkDynamic();
  if (auto* filter = gameObject().GetComponent<platform::MeshFilter>()) filter->sharedMesh = mesh;
  SinCosTable::Calculate(circumferenceSegmentCount);
}

void TurningMeshBuilder::UpdateMesh() {
  const glm::vec3 local = transform().localPosition();
  BuildMesh(*mesh, controller->Edge(), {local.x, local.y}, width, height,
            circumferenceSegmentCount);
}

}  // namespace spindle
