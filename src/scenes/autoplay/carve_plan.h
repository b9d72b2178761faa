#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

namespace spindle::autoplay {

// How a careful player carves a target: the chisel travels once along the wood from left to
// right, its outline held everywhere just under the target profile, so it never cuts too deep
// and leaves only what its width cannot reach (the bottoms of grooves narrower than the
// blade). Pure geometry, shared by the autoplay player, the content test and the benchmark.
struct CarvePlan {
  // Positions of the chisel's origin, in the lathe's plane, left to right: from beside the
  // wood's left end, along the target, to beside its right end.
  std::vector<glm::vec2> path;
  // Wood the plan leaves outside the target (world units squared): what the blade cannot reach.
  float uncutArea = 0;
  // Target the plan cuts away (should be close to 0: the outline stays under the target).
  float overcutArea = 0;
};

// The target's profile, (x, radius) with x increasing, from its outline as the pattern's edge
// collider holds it: (x0, 0), (x0, -r0), ..., (xn, -rn), (xn, 0).
std::vector<glm::vec2> ProfileFromOutline(std::span<const glm::vec2> outline);

// The plan for carving `profile` (x, radius) out of a blank of radius `blankRadius` with a chisel
// whose outline (convex, in its local space, its origin at the chisel's position) is
// `chiselOutline`. `margin` is how far beside the wood the path starts and ends; `step` the
// spacing of the path's points along x.
CarvePlan PlanCarve(std::span<const glm::vec2> profile, std::span<const glm::vec2> chiselOutline,
                    float blankRadius, float margin = 0.3f, float step = 0.005f);

// The plan of the chisel, among `chiselOutlines`, that leaves the least wood off the target;
// `chosen` is its index (-1, and an empty plan, when none can carve the profile).
CarvePlan PlanBestCarve(std::span<const glm::vec2> profile,
                        const std::vector<std::vector<glm::vec2>>& chiselOutlines,
                        float blankRadius, int& chosen);

// The highest point of a chisel's outline above its origin: its cutting edge.
float OutlineTop(std::span<const glm::vec2> chiselOutline);

}  // namespace spindle::autoplay
