#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace spindle {

// Slides its widget in from `from` (canvas units off its place) each time it is shown,
// easing out over `seconds`, so that a stage's controls arrive rather than pop up.
class SlideIn : public platform::Component {
 public:
  glm::vec2 from{0, -260};
  float seconds = 0.35f;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Place(float t);

  glm::vec2 home_{0.0f};
  bool homeKnown_ = false;
  float elapsed_ = 0;
};

}  // namespace spindle
