#pragma once

#include <span>

#include <glm/vec2.hpp>

namespace platform {
class Scene;
}

namespace spindle {

class WoodShapeController;

// The threshold accuracy of the state-machine level driver: how closely the carved profile
// follows the level's PatternShape, point by point. (The main flow scores by area instead,
// in EvaluateController.)
class AccuracyEvaluator {
 public:
  // Distance (in profile units) at which a point stops counting for and starts counting
  // against the accuracy.
  static constexpr float kThreshold = 10;

  // The carved piece of `scene`'s state-machine driver (its PlaySystem's wood) against
  // its engine's PatternShape::Current; 0 without that driver, a current pattern, or a profile.
  static float CalculateAccuracy(const platform::Scene& scene);
  // The same for a given piece (what the driver will call with its own wood).
  static float CalculateAccuracy(const WoodShapeController* wood);

  // The threshold accuracy of polyline `src` against `dst` (both by strictly increasing x):
  // each point of either that lies strictly inside the other's x range adds 1 − |Δy| / h,
  // where Δy is its height above the other polyline there (a point further off than h adds a
  // negative amount); the sum is divided by the number of points of both. Lines with fewer
  // than two points give 0. Public only so the arithmetic can be tested on its own.
  static float CalculateAccuracy(std::span<const glm::vec2> src, std::span<const glm::vec2> dst,
                                 float thresold);
};

}  // namespace spindle
