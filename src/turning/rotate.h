#pragma once

#include <glm/vec3.hpp>

#include "platform/render/camera.h"
#include "platform/scene/component.h"

namespace spindle {

// Turns its object about the world vertical at 100 degrees per second, keeping the other two
// angles.
class Rotate : public platform::Component {
 public:
  glm::vec3 angle{0.0f};  // world Euler angles, degrees

 protected:
  void Start() override;
  void Update() override;
};

// A drag-to-rotate viewer: touch 0 moving turns the object about the axis across the drag.
class RotationTest : public platform::Component {
 public:
  float magnitude = 0.2f;  // degrees per pixel of drag
  platform::Ref<platform::Camera> camera;

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(camera); }
  void Start() override;
  void Update() override;
};

}  // namespace spindle
