/*
 * Puts the object on the camera's line of sight and stretches it over the view, in Awake and again
 * from LateUpdate once the screen size differs from the one the last Fit stored.
 */
#include "presentation/background_fit_camera.h"

#include <cassert>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace spindle {

void BackgroundFitCamera::Awake() {
  Fit();
}

void BackgroundFitCamera::LateUpdate() {
  const platform::Screen& screen = engine().screen();
  if (fitted_ != glm::ivec2(screen.width, screen.height)) Fit();
}

void BackgroundFitCamera::Fit() {
  const platform::Screen& screen = engine().screen();
  fitted_ = {screen.width, screen.height};
  platform::Camera* camera = platform::Camera::main(gameObject().scene());
  assert(camera && "BackgroundFitCamera needs a main camera");
  const float d = distanceToCamera;
  const platform::Transform& view = camera->transform();
  transform().SetPosition(view.localPosition() + view.forward() * d);
  // An orthographic view is as high at every depth, while a perspective one grows with d: 60
  // degrees at d = 40 gives 2 * 40 * tan(30 degrees), about 46.2.
  const float height = camera->orthographic
                           ? 2 * camera->orthographicSize
                           : 2 * d * std::tan(camera->fieldOfView / 2 * 0.017453292f);
  transform().SetLocalScale({height * camera->aspect(), height, 1});
}

}  // namespace spindle
