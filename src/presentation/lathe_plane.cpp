#include "presentation/lathe_plane.h"

#include <cmath>

#include "platform/render/camera.h"

namespace spindle::lathe_plane {

glm::vec2 FromScreen(const platform::Camera& camera, glm::vec2 pixel) {
  // Where the ray through the pixel meets z = 0; a ray along the plane keeps its near point.
  const glm::vec3 a = camera.ScreenToWorldPoint({pixel, 1.0f});
  const glm::vec3 b = camera.ScreenToWorldPoint({pixel, 2.0f});
  const float dz = b.z - a.z;
  if (std::fabs(dz) < 1e-9f) return {a.x, a.y};
  const glm::vec3 p = a + (b - a) * (-a.z / dz);
  return {p.x, p.y};
}

glm::vec2 ToScreen(const platform::Camera& camera, glm::vec2 point) {
  const glm::vec3 p = camera.WorldToScreenPoint({point, 0.0f});
  return {p.x, p.y};
}

}  // namespace spindle::lathe_plane
