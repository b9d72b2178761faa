/*
 * Places a pattern's points by scale and offset and turns them into an indexed band mesh, built
 * from the transformed copy so that the stored points stay unchanged.
 */
#include "evaluation/pattern_shape.h"

#include <cstdint>

#include "platform/engine.h"

namespace spindle {

platform::Ref<PatternShape>& PatternShape::Current(platform::Engine& engine) {
  struct Slot {
    platform::Ref<PatternShape> pattern;
  };
  return engine.Extension<Slot>().pattern;
}

std::vector<glm::vec2> PatternShape::TransformedPoints() const {
  std::vector<glm::vec2> out;
  out.reserve(points.size());
  for (const glm::vec2& p : points)
    out.emplace_back(p.x * scale.x + offset.x, p.y * scale.y + offset.y);
  return out;
}

std::shared_ptr<platform::Mesh> PatternShape::BuildMeshFromShape(const PatternShape& shape) {
  const std::vector<glm::vec2> t = shape.TransformedPoints();
  const size_t n = t.size();
  std::vector<glm::vec3> vertices;
  vertices.reserve(2 * n);
  for (const glm::vec2& p : t) {
    vertices.emplace_back(p.x, p.y, 0.0f);
    vertices.emplace_back(p.x, -p.y, 0.0f);
  }
  std::vector<uint32_t> indices;
  // The test for n > 1 keeps the unsigned n - 1 from wrapping when there are no points.
  indices.reserve(n > 1 ? 6 * (n - 1) : 0);
  // Each step joins point pair i to the pair before it: for i = 1 the triangles are 0, 2, 1 and 1,
  // 2, 3.
  for (uint32_t i = 1; i < n; ++i) {
    const uint32_t v = 2 * i;
    indices.insert(indices.end(), {v - 2, v, v - 1, v - 1, v, v + 1});
  }
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->Clear();
  mesh->SetVertices(std::move(vertices));
  mesh->SetIndices(std::move(indices));
  return mesh;
}

}  // namespace spindle
