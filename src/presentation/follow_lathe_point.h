#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace spindle {

// Keeps its widget (a rect directly under a root canvas) over a point of the lathe plane:
// `target`'s position plus `offset`, as the main camera shows it, on any window and after a
// resize. Labels that name things in the scene use it.
class FollowLathePoint : public platform::Component {
 public:
  platform::Ref<platform::Transform> target;
  glm::vec2 offset{0.0f};  // world units

 protected:
  void LateUpdate() override;
};

}  // namespace spindle
