/*
 * Converts one screen pixel to world units through the camera, then to the object's units through
 * its scale.
 */
#include "turning/screen_pixel.h"

#include <algorithm>

#include <glm/common.hpp>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/render_backend.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace spindle {

float PixelInOwnUnits(const platform::Component& object) {
  const platform::Camera* camera = platform::Camera::main(object.gameObject().scene());
  const platform::RenderBackend* backend = object.engine().graphics().backend();
  if (!backend || !backend->drawsPixels() || !camera || !camera->orthographic ||
      camera->pixelHeight() <= 0)
    return 0;
  const glm::vec3 scale = glm::abs(object.transform().lossyScale());
  // The view is 2 · orthographicSize high: size 5 over 1000 pixels gives 0.01, and a largest scale
  // of 2 makes it 0.005. Dividing by the largest axis gives the smallest, strictest pixel.
  return 2 * camera->orthographicSize / static_cast<float>(camera->pixelHeight()) /
         std::max({scale.x, scale.y, scale.z});
}

}  // namespace spindle
