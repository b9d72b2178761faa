#pragma once

#include "platform/scene/component.h"

namespace spindle {

// Widens the main camera's vertical field of view on narrow screens so that the lathe's full
// length stays in view: at least `halfWidth` world units either side of the centre at
// `distance` from the camera. Runs when created, before the background is fitted.
class CameraFitWidth : public platform::Component {
 public:
  float halfWidth = 5.8f;
  float distance = 21;
  float minimumFieldOfView = 50;

 protected:
  void Awake() override;
};

}  // namespace spindle
