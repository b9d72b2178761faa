#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/render/mesh.h"

namespace platform {

// A width × height quad in the x-y plane centred on the origin, facing -z (a camera looking
// along +z sees its front), uv 0..1 from the bottom-left.
std::shared_ptr<Mesh> MakeQuad(float width = 1, float height = 1);

// A solid of revolution about the x axis: `profile` holds (x, radius) points from left to
// right; `segments` vertices go around each ring (the seam is doubled for the texture).
// With `caps`, flat discs close both ends. uv: u along the axis, v around; uv2.x the radius
// relative to the largest one. Normals are smooth around the axis and along the profile.
std::shared_ptr<Mesh> MakeRevolution(const std::vector<glm::vec2>& profile, int segments,
                                     bool caps = true);

// A box of `size` centred on the origin with its edges and corners rounded to `radius`
// (clamped to half the smallest side), `rimSteps` quads across each rounded edge. Each face
// has its own texture square (uv 0..1 across the face); normals are smooth over the rounding.
std::shared_ptr<Mesh> MakeRoundedBox(glm::vec3 size, float radius, int rimSteps = 4);

}  // namespace platform
