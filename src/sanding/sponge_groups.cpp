#include "sanding/sponge_groups.h"

#include <glm/geometric.hpp>

#include "platform/geometry/line_simplification.h"
#include "turning/math_extension.h"

namespace spindle {
namespace {

float SquaredDistance(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = a - b;
  return glm::dot(d, d);
}

// The corner at p between its neighbours, as a quadratic curve from `start` to `end` with p
// as its control point. An end closer to p than the tolerance allows becomes the midpoint of
// its segment, which the neighbouring group starts with, so the corner does not list it.
std::vector<glm::vec2> CornerCurve(glm::vec2 prev, glm::vec2 p, glm::vec2 next,
                                   const SmoothSettings& settings) {
  const float t = settings.smoothTolerance;
  glm::vec2 a = prev - p, b = next - p;
  const float la = MathExtension::NormalizeOutLength(a);
  const float lb = MathExtension::NormalizeOutLength(b);
  const glm::vec2 start = la > 2 * t ? p + a * t : (p + prev) * 0.5f;
  const bool ownEnd = lb > 2 * t;
  const glm::vec2 end = ownEnd ? p + b * t : (p + next) * 0.5f;
  std::vector<glm::vec2> curve{start};
  const int segments = settings.smoothSegment;
  for (int j = 1; j < segments; ++j) {
    const float s = static_cast<float>(j) / static_cast<float>(segments), w = 1 - s;
    curve.push_back(w * w * start + 2 * s * w * p + s * s * end);
  }
  if (ownEnd) curve.push_back(end);
  return curve;
}

}  // namespace

std::vector<SpongeGroup> PrepareSpongeGroups(std::span<const glm::vec2> profile,
                                             const SmoothSettings& settings) {
  std::vector<SpongeGroup> groups;
  if (profile.empty()) return groups;
  const std::vector<int> keep = platform::SimplifyLine(profile, settings.simplifyTolerance);
  const size_t k = keep.size();
  groups.resize(k);
  for (size_t i = 0; i < k; ++i) {
    const glm::vec2 p = profile[static_cast<size_t>(keep[i])];
    // The ends round off toward the axis below the piece's end faces.
    const glm::vec2 prev =
        i == 0 ? glm::vec2(profile.front().x, 0) : profile[static_cast<size_t>(keep[i - 1])];
    const glm::vec2 next =
        i + 1 == k ? glm::vec2(profile.back().x, 0) : profile[static_cast<size_t>(keep[i + 1])];
    groups[i].parentPoint = p;
    groups[i].spongePoints = CornerCurve(prev, p, next, settings);
  }
  // The carved points from one significant point to the next go to the nearer of the two. Once
  // a point goes to the later one, the rest of the stretch follows it: a wavy stretch could
  // otherwise hand points back and forth and the groups would put them out of order.
  size_t stretch = 0;    // the significant point last passed
  bool movedOn = false;  // this stretch's points now go to the next significant point
  for (size_t q = 0; q < profile.size(); ++q) {
    if (stretch + 1 < k && static_cast<int>(q) >= keep[stretch + 1]) {
      ++stretch;
      movedOn = false;
    }
    if (!movedOn && stretch + 1 < k)
      movedOn = SquaredDistance(profile[q], groups[stretch + 1].parentPoint) <
                SquaredDistance(profile[q], groups[stretch].parentPoint);
    groups[movedOn ? stretch + 1 : stretch].removedPoints.push_back(profile[q]);
  }
  return groups;
}

void BuildSandedProfile(std::span<const SpongeGroup> groups, std::vector<glm::vec2>& out) {
  out.clear();
  for (const SpongeGroup& g : groups) {
    const std::vector<glm::vec2>& part = g.sponged ? g.spongePoints : g.removedPoints;
    out.insert(out.end(), part.begin(), part.end());
  }
}

}  // namespace spindle
