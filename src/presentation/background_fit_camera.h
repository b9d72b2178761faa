#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace spindle {

// Places the background in front of the main camera and scales it to fill the view: when
// created, and again after the screen changes size (a resized window must not show bars
// beside it). The object must already face the camera; a unit quad then exactly covers the
// view at `distanceToCamera`.
class BackgroundFitCamera : public platform::Component {
 public:
  float distanceToCamera = 40;

 protected:
  void Awake() override;
  void LateUpdate() override;  // after the camera has fitted itself to a new screen

 private:
  void Fit();

  glm::ivec2 fitted_{0};  // the screen size of the last fit
};

}  // namespace spindle
