#include "painting/stamp_region.h"

#include <algorithm>
#include <cmath>
#include <glm/mat3x3.hpp>

#include "platform/render/mesh.h"

namespace spindle {
namespace {

// A vertex counts as facing the camera a little past the silhouette, so that no triangle the
// shader may still paint near the outline is left out.
constexpr float kFacingSlack = -0.15f;
// Where the layout is split in two: the middle of the side's way around.
constexpr float kSplitV = 0.4f;

TexelRect ToTexels(glm::vec2 lo, glm::vec2 hi, int size) {
  if (lo.x > hi.x) return {};
  const float s = static_cast<float>(size);
  const int x0 = std::clamp(static_cast<int>(std::floor(lo.x * s)) - 1, 0, size);
  const int y0 = std::clamp(static_cast<int>(std::floor(lo.y * s)) - 1, 0, size);
  const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x * s)) + 1, 0, size);
  const int y1 = std::clamp(static_cast<int>(std::ceil(hi.y * s)) + 1, 0, size);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const TexelRect& a, const TexelRect& b) {
  return !a.empty() && !b.empty() && a.x < b.x + b.width && b.x < a.x + a.width &&
         a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

std::array<TexelRect, 2> StampRegion(const platform::Mesh& mesh, const glm::mat4& projection,
                                     const glm::mat4& modelView, glm::vec4 clamp, int size,
                                     std::vector<glm::vec4>& scratch) {
  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  if (uv.size() != positions.size() || clamp.z <= clamp.x || clamp.w <= clamp.y) return {};
  const bool orthographic = projection[3][3] > 0.5f;
  const glm::mat3 toView(modelView);
  // Per vertex: its viewport position, and in w whether it faces the camera (1) or not (0),
  // or lies behind it (-1).
  scratch.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec4 view = modelView * glm::vec4(positions[i], 1);
    const glm::vec4 clip = projection * view;
    if (clip.w <= 0) {
      scratch[i] = {0, 0, 0, -1};
      continue;
    }
    bool facing = true;
    if (i < normals.size()) {
      const glm::vec3 n = toView * normals[i];
      const glm::vec3 eye = orthographic ? glm::vec3(0, 0, 1) : -glm::vec3(view);
      facing = glm::dot(n, eye) > kFacingSlack * glm::length(n) * glm::length(eye);
    }
    scratch[i] = {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, 0,
                  facing ? 1.0f : 0.0f};
  }
  glm::vec2 lo[2] = {glm::vec2(1e9f), glm::vec2(1e9f)};
  glm::vec2 hi[2] = {glm::vec2(-1e9f), glm::vec2(-1e9f)};
  const auto& indices = mesh.indices();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const glm::vec4 &a = scratch[indices[t]], &b = scratch[indices[t + 1]],
                    &c = scratch[indices[t + 2]];
    if (a.w < 0 || b.w < 0 || c.w < 0) {
      // Partly behind the camera: its projection says nothing; keep it.
    } else {
      if (a.w == 0 && b.w == 0 && c.w == 0) continue;
      const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
      const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
      if (maxX < clamp.x || minX > clamp.z || maxY < clamp.y || minY > clamp.w) continue;
    }
    const float v = (uv[indices[t]].y + uv[indices[t + 1]].y + uv[indices[t + 2]].y) / 3;
    const int half = v < kSplitV ? 0 : 1;
    for (int k = 0; k < 3; ++k) {
      lo[half] = glm::min(lo[half], uv[indices[t + k]]);
      hi[half] = glm::max(hi[half], uv[indices[t + k]]);
    }
  }
  std::array<TexelRect, 2> rects = {ToTexels(lo[0], hi[0], size), ToTexels(lo[1], hi[1], size)};
  // Overlapping halves would be stamped twice where they meet: one rectangle holds both.
  if (Overlap(rects[0], rects[1])) {
    rects[0] = ToTexels(glm::min(lo[0], lo[1]), glm::max(hi[0], hi[1]), size);
    rects[1] = {};
  }
  return rects;
}

}  // namespace spindle
