#pragma once

#include "platform/scene/component.h"

namespace spindle {

// Places the background in front of the main camera and scales it to fill the view, once,
// when created. The object must already face the camera; a unit quad then exactly covers the
// view at `distanceToCamera`.
class BackgroundFitCamera : public platform::Component {
 public:
  float distanceToCamera = 40;

 protected:
  void Awake() override;
};

}  // namespace spindle
