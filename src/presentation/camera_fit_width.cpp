/*
 * Sets the camera's size or field of view to take in both half extents, the latter up to 100
 * degrees, in Awake and whenever Update sees a new screen size.
 */
#include "presentation/camera_fit_width.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace spindle {

void CameraFitWidth::Awake() {
  Fit();
}

void CameraFitWidth::Update() {
  const platform::Screen& screen = engine().screen();
  if (fitted_ != glm::ivec2(screen.width, screen.height)) Fit();
}

void CameraFitWidth::Fit() {
  const platform::Screen& screen = engine().screen();
  fitted_ = {screen.width, screen.height};
  auto* camera = gameObject().GetComponent<platform::Camera>();
  if (!camera) return;
  // The floor bounds the division below on very narrow views. With the default extents, aspect 0.5
  // gives max(9.8, 11.6) = 11.6, and aspect 1 gives 9.8.
  const float aspect = std::max(camera->aspect(), 0.1f);
  // The half height that shows both extents: the width's on narrow screens, else the height's.
  const float half = std::max(halfHeight, halfWidth / aspect);
  if (camera->orthographic) {
    camera->orthographicSize = half;
  } else {
    camera->fieldOfView = std::min(2 * std::atan(half / distance) * 57.29578f, 100.0f);
  }
}

}  // namespace spindle
