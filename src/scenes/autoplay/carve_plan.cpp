#include "scenes/autoplay/carve_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace spindle::autoplay {
namespace {

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// The profile's radius at x, joining its points with straight lines.
float RadiusAt(std::span<const glm::vec2> profile, float x) {
  if (x <= profile.front().x) return profile.front().y;
  if (x >= profile.back().x) return profile.back().y;
  const auto after = std::upper_bound(profile.begin(), profile.end(), x,
                                      [](float v, const glm::vec2& p) { return v < p.x; });
  const glm::vec2 b = *after, a = *(after - 1);
  return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : std::max(a.y, b.y);
}

// The top of a convex outline above local x = u (NaN outside it).
float OutlineTopAt(std::span<const glm::vec2> outline, float u) {
  float top = kNone;
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    if (u < std::min(a.x, b.x) || u > std::max(a.x, b.x)) continue;
    const float y = a.x == b.x ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (u - a.x) / (b.x - a.x);
    top = std::isnan(top) ? y : std::max(top, y);
  }
  return top;
}

}  // namespace

std::vector<glm::vec2> ProfileFromOutline(std::span<const glm::vec2> outline) {
  std::vector<glm::vec2> profile;
  if (outline.size() < 4) return profile;
  for (size_t i = 1; i + 1 < outline.size(); ++i) profile.emplace_back(outline[i].x, -outline[i].y);
  return profile;
}

float OutlineTop(std::span<const glm::vec2> chiselOutline) {
  float top = chiselOutline.front().y;
  for (const glm::vec2& p : chiselOutline) top = std::max(top, p.y);
  return top;
}

CarvePlan PlanCarve(std::span<const glm::vec2> profile, std::span<const glm::vec2> chiselOutline,
                    float blankRadius, float margin, float step) {
  CarvePlan plan;
  if (profile.size() < 2 || chiselOutline.size() < 3 || step <= 0) return plan;
  float uMin = chiselOutline.front().x, uMax = uMin;
  for (const glm::vec2& p : chiselOutline) {
    uMin = std::min(uMin, p.x);
    uMax = std::max(uMax, p.x);
  }
  // The blade's top, sampled at the path's spacing so that blade samples land on path samples.
  const int bladeSamples = std::max(2, static_cast<int>(std::ceil((uMax - uMin) / step)) + 1);
  const float bladeStep = (uMax - uMin) / static_cast<float>(bladeSamples - 1);
  std::vector<float> blade(static_cast<size_t>(bladeSamples));
  for (int k = 0; k < bladeSamples; ++k) {
    const float u = uMin + bladeStep * static_cast<float>(k);
    const float top = OutlineTopAt(chiselOutline, u);
    blade[static_cast<size_t>(k)] = std::isnan(top) ? OutlineTop(chiselOutline) : top;
  }
  auto bladeU = [&](int k) { return uMin + bladeStep * static_cast<float>(k); };

  const float x0 = profile.front().x, x1 = profile.back().x;
  // The highest the chisel's origin may be with its centre at x: every blade sample over the
  // wood stays under the target's surface there (y = -radius). NaN when no part is over it.
  auto highest = [&](float x) {
    float y = kNone;
    for (int k = 0; k < bladeSamples; ++k) {
      const float at = x + bladeU(k);
      if (at < x0 || at > x1) continue;
      const float limit = -RadiusAt(profile, at) - blade[static_cast<size_t>(k)];
      y = std::isnan(y) ? limit : std::min(y, limit);
    }
    return y;
  };

  const float start = x0 - uMax - margin, end = x1 - uMin + margin;
  const int count = static_cast<int>(std::ceil((end - start) / step)) + 1;
  plan.path.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const float x = std::min(end, start + step * static_cast<float>(i));
    plan.path.emplace_back(x, highest(x));
  }
  // Beside the wood nothing limits the height: keep the height the blade enters and leaves at.
  auto first = std::find_if(plan.path.begin(), plan.path.end(),
                            [](const glm::vec2& p) { return !std::isnan(p.y); });
  if (first == plan.path.end()) return {};
  const float entry = first->y;
  for (auto it = plan.path.begin(); it != first; ++it) it->y = entry;
  for (auto it = first; it != plan.path.end(); ++it)
    if (std::isnan(it->y)) it->y = (it - 1)->y;

  // What the path leaves: the carved surface is the highest the blade reached at each x.
  const int columns = static_cast<int>(std::ceil((x1 - x0) / step)) + 1;
  std::vector<float> reached(static_cast<size_t>(columns), -blankRadius);
  for (const glm::vec2& p : plan.path)
    for (int k = 0; k < bladeSamples; ++k) {
      const int c = static_cast<int>(std::lround((p.x + bladeU(k) - x0) / step));
      if (c < 0 || c >= columns) continue;
      float& y = reached[static_cast<size_t>(c)];
      y = std::max(y, p.y + blade[static_cast<size_t>(k)]);
    }
  for (int c = 0; c < columns; ++c) {
    const float x = std::min(x1, x0 + step * static_cast<float>(c));
    const float carved = std::clamp(-reached[static_cast<size_t>(c)], 0.0f, blankRadius);
    const float target = RadiusAt(profile, x);
    const float width = (c == 0 || c == columns - 1) ? step / 2 : step;
    plan.uncutArea += std::max(0.0f, carved - target) * width;
    plan.overcutArea += std::max(0.0f, target - carved) * width;
  }
  return plan;
}

CarvePlan PlanBestCarve(std::span<const glm::vec2> profile,
                        const std::vector<std::vector<glm::vec2>>& chiselOutlines,
                        float blankRadius, int& chosen) {
  CarvePlan best;
  chosen = -1;
  for (size_t i = 0; i < chiselOutlines.size(); ++i) {
    CarvePlan plan = PlanCarve(profile, chiselOutlines[i], blankRadius);
    if (plan.path.empty()) continue;
    if (chosen < 0 ||
        plan.uncutArea + plan.overcutArea < best.uncutArea + best.overcutArea - 1e-4f) {
      best = std::move(plan);
      chosen = static_cast<int>(i);
    }
  }
  return best;
}

}  // namespace spindle::autoplay
