#include "evaluation/accuracy_evaluator.h"

#include <cmath>
#include <vector>

#include "evaluation/pattern_shape.h"
#include "game/play_system.h"
#include "platform/scene/scene.h"
#include "turning/wood_shape_controller.h"

namespace spindle {
namespace {

// Adds, for every point of `a` strictly inside `b`'s x range, 1 − |Δy| / h. The segment search
// only moves forward, so each pass is linear in the two lengths.
float Pass(std::span<const glm::vec2> a, std::span<const glm::vec2> b, float h) {
  float sum = 0;
  size_t j = 0;
  const float first = b.front().x, last = b.back().x;
  for (const glm::vec2& p : a) {
    if (!(first < p.x && p.x < last)) continue;
    while (j + 2 < b.size() && !(b[j].x <= p.x && p.x <= b[j + 1].x)) ++j;
    const glm::vec2 b0 = b[j], b1 = b[j + 1];
    const float y = b0.y + (b1.y - b0.y) * (p.x - b0.x) / (b1.x - b0.x);
    sum += 1 - std::fabs(p.y - y) / h;
  }
  return sum;
}

}  // namespace

float AccuracyEvaluator::CalculateAccuracy(std::span<const glm::vec2> src,
                                           std::span<const glm::vec2> dst, float thresold) {
  if (src.size() < 2 || dst.size() < 2) return 0;
  const float sum = Pass(src, dst, thresold) + Pass(dst, src, thresold);
  return sum / static_cast<float>(src.size() + dst.size());
}

float AccuracyEvaluator::CalculateAccuracy(const WoodShapeController* wood) {
  if (!wood) return 0;
  const PatternShape* pattern = PatternShape::Current(wood->engine()).get();
  if (!pattern) return 0;
  // The carving itself, without the sponge's smoothing.
  const std::vector<glm::vec2> src = wood->Points();
  const std::vector<glm::vec2> dst = pattern->TransformedPoints();
  return CalculateAccuracy(src, dst, kThreshold);
}

float AccuracyEvaluator::CalculateAccuracy(const platform::Scene& scene) {
  // The driver's own wood; a scene without the driver has no piece to score.
  const PlaySystem* driver = scene.FindObjectOfType<PlaySystem>();
  if (!driver || !driver->targetGo) return 0;
  return CalculateAccuracy(driver->targetGo->GetComponent<WoodShapeController>());
}

}  // namespace spindle
