#pragma once

#include <glm/vec2.hpp>

namespace spindle {

// 2D helpers for the lathe mesh's normals and the sponge's and chisel's drag steps.
class MathExtension {
 public:
  // Below this length a vector counts as zero when normalised (too short to have a direction).
  static constexpr float kNormalizeEpsilon = 1e-5f;

  // v turned a quarter turn counter-clockwise, length kept: (−v.y, v.x).
  static glm::vec2 Cross(glm::vec2 v);
  // The unit vector a quarter turn counter-clockwise from v; zero for a vector too short to
  // normalise.
  static glm::vec2 CrossWithNormalization(glm::vec2 v);
  // Normalises v in place (zero stays zero) and returns its former length.
  static float NormalizeOutLength(glm::vec2& v);
  // v scaled down to length `limit` when strictly longer; otherwise v itself.
  static glm::vec2 LimitLength(glm::vec2 v, float limit);
};

}  // namespace spindle
