#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace spindle {

// One significant point of a carved profile with what sanding makes of it. Points are in
// profile coordinates: x along the axis, y the distance from it.
struct SpongeGroup {
  bool sponged = false;                  // sanded; stays so until the next preparation
  glm::vec2 parentPoint{0.0f};           // the significant profile point
  std::vector<glm::vec2> spongePoints;   // the rounded corner that replaces the group
  std::vector<glm::vec2> removedPoints;  // the carved points the group owns, in profile order
};

// How a profile is smoothed: what counts as significant and how round its corners get.
struct SmoothSettings {
  float simplifyTolerance = 0.015f;  // of the line simplification, world units
  float smoothTolerance = 0.03f;     // from a significant point to its curve's ends
  int smoothSegment = 4;             // curve steps per corner
};

// Splits `profile` into groups, one per point that the line simplification keeps, each with
// its corner curve and the carved points nearest to it. Every carved point goes to one of the
// two significant points around it, and the groups hold them in profile order, so that the
// groups with nothing sanded give back `profile` exactly. Empty for an empty profile.
std::vector<SpongeGroup> PrepareSpongeGroups(std::span<const glm::vec2> profile,
                                             const SmoothSettings& settings);

// The profile the groups make now: the curves of sanded groups, the carved points of the
// others, in order. Reuses `out`'s storage.
void BuildSandedProfile(std::span<const SpongeGroup> groups, std::vector<glm::vec2>& out);

}  // namespace spindle
