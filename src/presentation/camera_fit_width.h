#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace spindle {

// Keeps the lathe's play area in the main camera's view on any window: at least `halfWidth`
// world units either side of the centre and `halfHeight` above and below it (at `distance`
// from a perspective camera; an orthographic one shows the same at every depth). Fits when
// created, before the background is fitted, and again whenever the screen changes size.
class CameraFitWidth : public platform::Component {
 public:
  float halfWidth = 5.8f;
  float halfHeight = 9.8f;
  float distance = 21;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Fit();

  glm::ivec2 fitted_{0};  // the screen size of the last fit
};

}  // namespace spindle
