/*
 * Two components that turn their own object each frame, one by elapsed time and one by the
 * movement of a touch.
 */
#include "turning/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "presentation/touch_utility.h"

namespace spindle {

void Rotate::Start() {
  // Read only once: Update writes all three angles from this copy, so a turn made elsewhere is
  // overwritten.
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y += engine().time().deltaTime() * 100;
  transform().SetEulerAngles(angle);
}

void RotationTest::Start() {
  camera = platform::Camera::main(gameObject().scene());
}

void RotationTest::Update() {
  if (!camera || !TouchUtility::Enabled(engine()) || TouchUtility::TouchCount(engine()) == 0) return;
  const platform::Touch& touch = TouchUtility::GetTouch(engine(), 0);
  if (touch.phase != platform::TouchPhase::Moved) return;
  const platform::Transform& view = camera->transform();
  const glm::vec2 d = touch.deltaPosition;
  const float length = glm::length(d);
  if (length <= 0) return;
  const glm::vec2 n = d / length;
  const glm::vec3 axis = glm::cross(view.right() * n.x + view.up() * n.y, view.forward());
  if (glm::length(axis) <= 0) return;
  // The length scales the angle, the direction only picks the axis: 50 pixels at 0.2 give 10
  // degrees.
  const glm::quat turn = glm::angleAxis(glm::radians(length * magnitude), glm::normalize(axis));
  // Multiplied on the left, so the turn is about the world axis, not the object's own.
  transform().SetRotation(turn * transform().rotation());
}

}  // namespace spindle
