#include "presentation/camera_fit_width.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace spindle {

void CameraFitWidth::Awake() {
  auto* camera = gameObject().GetComponent<platform::Camera>();
  if (!camera) return;
  const float aspect = std::max(camera->aspect(), 0.1f);
  const float fov = 2 * std::atan(halfWidth / aspect / distance) * 57.29578f;
  camera->fieldOfView = std::clamp(fov, minimumFieldOfView, 100.0f);
}

}  // namespace spindle
