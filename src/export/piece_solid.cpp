/*
 * Turns a profile of (x, radius) points into a closed mesh scaled to millimetres, and measures
 * volume in two independent ways. SolidOfRevolution thins the profile to rings, places the
 * vertices ring by ring, then joins them by index arithmetic. MeshVolume sums over the triangles
 * while ProfileVolume works from the profile alone, so one can check the other.
 */
#include "export/piece_solid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace spindle {

// A profile from x = -2 to x = 2 at 100 mm gives 25. Too few points or no positive length give 1,
// which avoids a division by zero.
float MillimetresPerUnit(const std::vector<glm::vec2>& profile, const PrintLayout& layout) {
  if (profile.size() < 2) return 1;
  const float length = profile.back().x - profile.front().x;
  return length > 0 ? layout.heightMm / length : 1;
}

TriangleMesh SolidOfRevolution(const std::vector<glm::vec2>& profile, const PrintLayout& layout) {
  TriangleMesh mesh;
  std::vector<glm::vec2> rings;
  for (const glm::vec2& p : profile) {
    if (!rings.empty() && p == rings.back()) continue;
    // The last ring kept lies on the straight run from the one before it to p: drop it.
    if (rings.size() >= 2) {
      const glm::vec2 a = rings[rings.size() - 2], b = rings.back(), ab = p - a;
      const float length = std::hypot(ab.x, ab.y);
      // The cross product is b's distance from the line times `length`, so comparing it with
      // flatness * length needs no division. For (0,1), (1,1), (2,1) it is 0 and the middle point
      // goes.
      const float off = std::fabs(ab.x * (b.y - a.y) - ab.y * (b.x - a.x));
      // A point where the profile doubles back is not between its neighbours and stays, even when
      // it is on their line.
      const bool between = glm::dot(b - a, ab) > 0 && glm::dot(p - b, ab) > 0;
      if (between && off <= layout.flatness * length)
        rings.back() = p;
      else
        rings.push_back(p);
    } else {
      rings.push_back(p);
    }
  }
  if (rings.size() < 2) return mesh;
  const float scale = MillimetresPerUnit(profile, layout);
  const auto n = static_cast<uint32_t>(std::max(3, layout.segments));
  const float base = rings.front().x;

  mesh.vertices.reserve(rings.size() * n + 2);
  for (const glm::vec2& ring : rings) {
    const float r = std::max(ring.y, layout.minRadius) * scale;
    const float z = (ring.x - base) * scale;
    for (uint32_t k = 0; k < n; ++k) {
      const double angle = 2 * std::numbers::pi * k / n;
      mesh.vertices.emplace_back(r * std::cos(angle), r * std::sin(angle), z);
    }
  }
  // The two cap centres follow all the rings, so ring j's vertex k stays at index j * n + k.
  const auto bottom = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.emplace_back(0, 0, 0);
  mesh.vertices.emplace_back(0, 0, (rings.back().x - base) * scale);
  const uint32_t top = bottom + 1, last = static_cast<uint32_t>(rings.size() - 1);

  // Each band between two rings: two triangles a segment, outward with z up and angle growing
  // counter-clockwise.
  for (uint32_t j = 0; j < last; ++j) {
    for (uint32_t k = 0; k < n; ++k) {
      // The modulo closes the ring without a duplicate seam vertex: with n = 96, j = 0 and k = 95,
      // a to d are 95, 0, 191 and 96.
      const uint32_t a = j * n + k, b = j * n + (k + 1) % n, c = a + n, d = b + n;
      mesh.triangles.emplace_back(a, b, d);
      mesh.triangles.emplace_back(a, d, c);
    }
  }
  for (uint32_t k = 0; k < n; ++k) {
    mesh.triangles.emplace_back(bottom, (k + 1) % n, k);                     // facing down
    mesh.triangles.emplace_back(top, last * n + k, last * n + (k + 1) % n);  // facing up
  }
  return mesh;
}

// Each term is six times a signed tetrahedron volume, hence the final division; inward-facing
// triangles would make the result negative.
double MeshVolume(const TriangleMesh& mesh) {
  double volume = 0;  // the divergence theorem: signed tetrahedra from the origin
  for (const glm::uvec3& t : mesh.triangles) {
    const glm::dvec3 a = mesh.vertices[t.x], b = mesh.vertices[t.y], c = mesh.vertices[t.z];
    volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
              a.z * (b.x * c.y - b.y * c.x);
  }
  return volume / 6;
}

double ProfileVolume(const std::vector<glm::vec2>& profile, double unitScale) {
  double volume = 0;
  for (size_t i = 1; i < profile.size(); ++i) {
    const double r0 = profile[i - 1].y, r1 = profile[i].y;
    const double h = profile[i].x - profile[i - 1].x;
    // Radii 1 and 2 over a height of 3 give 7 pi. A vertical step has h = 0 and adds nothing.
    volume += std::numbers::pi / 3 * h * (r0 * r0 + r0 * r1 + r1 * r1);
  }
  return volume * unitScale * unitScale * unitScale;
}

}  // namespace spindle
