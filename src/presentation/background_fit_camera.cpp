#include "presentation/background_fit_camera.h"

#include <cassert>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/scene/game_object.h"

namespace spindle {

void BackgroundFitCamera::Awake() {
  platform::Camera* camera = platform::Camera::main();
  assert(camera && "BackgroundFitCamera needs a main camera");
  const float d = distanceToCamera;
  const platform::Transform& view = camera->transform();
  transform().SetPosition(view.localPosition() + view.forward() * d);
  const float height = 2 * d * std::tan(camera->fieldOfView / 2 * 0.017453292f);
  transform().SetLocalScale({height * camera->aspect(), height, 1});
}

}  // namespace spindle
