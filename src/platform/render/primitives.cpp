/*
 * Builds ready-to-draw meshes: a flat quad, a profile spun around the x axis, and a box with
 * rounded edges. Each function gathers vertices and indices, hands them to a new Mesh and then
 * computes the bounds, which must come after the positions are set. Triangles wind clockwise seen
 * from their front, the rule Mesh uses for its normals. The caller gets a fresh mesh each time, so
 * changing one affects no other.
 */
#include "platform/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform {

// Lies in the xy plane around the origin and faces -z, towards a viewer who looks along +z.
std::shared_ptr<Mesh> MakeQuad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  const float x = width * 0.5f, y = height * 0.5f;
  mesh->name = "Quad";
  mesh->SetVertices({{-x, -y, 0}, {-x, y, 0}, {x, y, 0}, {x, -y, 0}});
  mesh->SetUV({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
  mesh->SetIndices({0, 1, 2, 0, 2, 3});
  mesh->RecalculateBounds();
  return mesh;
}

// Each profile point is a position along x and a radius. The profile should run towards +x: that
// direction makes the normals and the winding face outwards.
std::shared_ptr<Mesh> MakeRevolution(const std::vector<glm::vec2>& profile, int segments,
                                     bool caps) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "Revolution";
  // Too few points or segments give an empty mesh, not null.
  if (profile.size() < 2 || segments < 3) return mesh;
  const size_t rings = profile.size();
  // The first and last columns share positions but need different texture coordinates, 0 and 0.8,
  // so 8 segments make 9 columns.
  const size_t around = static_cast<size_t>(segments) + 1;  // the seam twice
  float maxRadius = 0;
  for (const glm::vec2& p : profile) maxRadius = std::max(maxRadius, p.y);
  // Keeps the division for uv2 valid when every radius is zero.
  if (maxRadius <= 0) maxRadius = 1;
  const float x0 = profile.front().x, x1 = profile.back().x;
  const float length = x1 > x0 ? x1 - x0 : 1;

  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv, uv2;
  std::vector<uint32_t> idx;
  for (size_t i = 0; i < rings; ++i) {
    // The profile's normal in the (x, r) plane: the tangent turned outwards.
    const glm::vec2 a = profile[i > 0 ? i - 1 : i], b = profile[i + 1 < rings ? i + 1 : i];
    // The tangent spans both neighbours, which smooths the normal across an inner ring; the end
    // rings have one neighbour and use that segment alone.
    glm::vec2 t = b - a;
    // Coinciding points have no direction, and normalising zero would give NaN; this choice makes
    // the normal point straight out from the axis.
    if (glm::length(t) < 1e-6f) t = {1, 0};
    const glm::vec2 pn = glm::normalize(glm::vec2(-t.y, t.x));
    for (size_t j = 0; j < around; ++j) {
      const float angle =
          glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(angle), s = std::sin(angle);
      v.push_back({profile[i].x, profile[i].y * c, profile[i].y * s});
      n.push_back(glm::normalize(glm::vec3(pn.x, pn.y * c, pn.y * s)));
      // The side fills 0.1 to 0.9 by 0 to 0.8 of the texture, which leaves the strip above 0.8 for
      // the caps.
      uv.push_back({0.1f + 0.8f * (profile[i].x - x0) / length,
                    0.8f * static_cast<float>(j) / static_cast<float>(segments)});
      uv2.push_back({profile[i].y / maxRadius, 0});
    }
  }
  for (size_t i = 0; i + 1 < rings; ++i)
    for (size_t j = 0; j + 1 < around; ++j) {
      // With 9 columns, ring 1 and column 2 give a = 11, b = 12, c = 20 and d = 21.
      const auto a = static_cast<uint32_t>(i * around + j), b = a + 1;
      const auto c = static_cast<uint32_t>(a + around), d = c + 1;
      // Seen from outside, a -> b -> d -> c turns clockwise.
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  if (caps) {
    for (int end = 0; end < 2; ++end) {
      const glm::vec2 p = end == 0 ? profile.front() : profile.back();
      // A zero radius already closes the end in a point.
      if (p.y <= 0) continue;
      const float facing = end == 0 ? -1.0f : 1.0f;
      const glm::vec2 centreUv = end == 0 ? glm::vec2(0.1f, 0.9f) : glm::vec2(0.9f, 0.9f);
      // Caps repeat the rim vertices with normals along x, which keeps the edge sharp in shading;
      // reusing the side's vertices would smooth it.
      const auto centre = static_cast<uint32_t>(v.size());
      v.push_back({p.x, 0, 0});
      n.push_back({facing, 0, 0});
      uv.push_back(centreUv);
      uv2.push_back({0, 0});
      for (size_t j = 0; j < around; ++j) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        v.push_back({p.x, p.y * c, p.y * s});
        n.push_back({facing, 0, 0});
        // Radius 0.09 around a centre at height 0.9 spans 0.81 to 0.99, clear of the side's area.
        uv.push_back(centreUv + glm::vec2(c, s) * 0.09f);
        uv2.push_back({p.y / maxRadius, 0});
      }
      for (size_t j = 0; j + 1 < around; ++j) {
        const auto a = static_cast<uint32_t>(centre + 1 + j), b = a + 1;
        // Angles run counter-clockwise seen from -x and clockwise seen from +x.
        if (end == 0)
          idx.insert(idx.end(), {centre, b, a});
        else
          idx.insert(idx.end(), {centre, a, b});
      }
    }
  }
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUV(std::move(uv));
  mesh->SetUV2(std::move(uv2));
  mesh->SetIndices(std::move(idx));
  mesh->RecalculateBounds();
  return mesh;
}

// Lays a grid over each of the six faces and pulls its points onto the rounded surface. Faces
// share no vertices, but their borders meet because both sides sample the same curve.
std::shared_ptr<Mesh> MakeRoundedBox(glm::vec3 size, float radius, int rimSteps) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "RoundedBox";
  const glm::vec3 half = size * 0.5f;
  // The radius cannot pass half the shortest side: a 2 x 1 x 1 box asked for 0.8 gets 0.5.
  const float r = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  const glm::vec3 inner = half - r;
  const int steps = std::max(rimSteps, 1);
  // Across a face, samples that turn the rounding by equal angles: a face covers the first
  // 45 degrees of each edge it shares, the neighbouring face the rest.
  auto samples = [&](float h) {
    // Values run from -h to h, since the tangent of 45 degrees is 1. With h = 1, r = 0.2 and one
    // step they are -1, -0.8, 0.8 and 1; the wide middle gap is the flat part.
    std::vector<float> s;
    for (int j = steps; j >= 0; --j)
      s.push_back(-(h - r) - r * std::tan(glm::quarter_pi<float>() * static_cast<float>(j) /
                                          static_cast<float>(steps)));
    for (int j = 0; j <= steps; ++j)
      s.push_back((h - r) + r * std::tan(glm::quarter_pi<float>() * static_cast<float>(j) /
                                         static_cast<float>(steps)));
    return s;
  };
  std::vector<glm::vec3> v, n;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> idx;
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      // Taking the other two axes in cyclic order makes ua cross va point along +axis, which the
      // winding below builds on.
      const int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      const std::vector<float> us = samples(half[ua]), vs = samples(half[va]);
      const auto base = static_cast<uint32_t>(v.size());
      for (float b : vs)
        for (float a : us) {
          glm::vec3 p(0.0f);
          p[axis] = static_cast<float>(sign) * half[axis];
          p[ua] = a;
          p[va] = b;
          // The nearest point of the inner box is the centre of the rounding. With half size 1 and
          // r 0.2, p = (1, 0.9, 0) has core (0.8, 0.8, 0), so its normal leans along (0.2, 0.1,
          // 0).
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          glm::vec3 normal = p - core;
          normal = glm::length(normal) > 0 ? glm::normalize(normal) : glm::vec3(0.0f);
          // Without rounding p equals core and gives no direction, so the face's own axis is the
          // normal.
          if (r <= 0) normal[axis] = static_cast<float>(sign);
          v.push_back(core + normal * r);
          n.push_back(normal);
          // Uses the grid position before rounding, so the coordinates run from 0 to 1 across each
          // face.
          uv.push_back({(a + half[ua]) / size[ua], (b + half[va]) / size[va]});
        }
      const auto row = static_cast<uint32_t>(us.size());
      glm::vec3 outward(0.0f);
      outward[axis] = static_cast<float>(sign);
      for (uint32_t j = 0; j + 1 < static_cast<uint32_t>(vs.size()); ++j)
        for (uint32_t i = 0; i + 1 < row; ++i) {
          // b is the next point along ua and c the next along va. Faces on the negative side come
          // out reversed, and swapping b and c turns both triangles.
          uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
          // Front faces wind clockwise on screen: their edges' cross product points outwards.
          if (glm::dot(glm::cross(v[b] - v[a], v[d] - v[a]), outward) < 0) std::swap(b, c);
          idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    }
  mesh->SetVertices(std::move(v));
  mesh->SetNormals(std::move(n));
  mesh->SetUV(std::move(uv));
  mesh->SetIndices(std::move(idx));
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace platform
