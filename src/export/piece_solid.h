#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace spindle {

// A closed triangle mesh for printing: vertices shared between triangles, each triangle's
// corners counter-clockwise seen from outside.
struct TriangleMesh {
  std::vector<glm::vec3> vertices;
  std::vector<glm::uvec3> triangles;
};

// How a turned piece is laid out for printing: upright, its axis along z with its right-hand
// end (the top when it stands for painting) up and its base at z = 0, in millimetres.
struct PrintLayout {
  float heightMm = 100;  // the piece's length along its axis
  int segments = 96;     // around the axis: the polygon's area is within 0.08 % of the circle's
  // World units: profile points within this of the line through their neighbours add no
  // shape a printer can show (a carved profile has hundreds along its straight runs).
  float flatness = 1e-4f;
  float minRadius = 1e-3f;  // world units: a ring that reaches the axis keeps a hair of wood,
                            // so the solid never pinches to a non-manifold point
};

// Millimetres per world unit for `profile` laid out by `layout`.
float MillimetresPerUnit(const std::vector<glm::vec2>& profile, const PrintLayout& layout);

// The solid of revolution of `profile` ((x, radius) points by increasing x, in world units):
// one ring of `segments` vertices per profile point (repeated points once, points on a straight
// run left out), a centre vertex on
// each end cap, every edge shared by exactly two triangles. Empty for fewer than two points.
TriangleMesh SolidOfRevolution(const std::vector<glm::vec2>& profile, const PrintLayout& layout);

// The enclosed volume of a closed, outward-facing mesh.
double MeshVolume(const TriangleMesh& mesh);

// The volume of the exact solid of revolution of `profile` (a sum of frustums), in the cube of
// `unitScale` (millimetres per world unit gives cubic millimetres).
double ProfileVolume(const std::vector<glm::vec2>& profile, double unitScale = 1);

}  // namespace spindle
