/*
 * Runs a turning component on an object in a live scene and compares the rotation reached after a
 * counted number of frames with one worked out by hand. The fixture places a main camera ten units
 * back along z before each test body runs.
 */
#include "turning/rotate.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "support/engine_test.h"

namespace {

class RotateTest : public testing_support::EngineTest {
 protected:
  RotateTest() {
    platform::GameObject* camera = scene().CreateObject("Camera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<platform::Camera>()->isMainCamera = true;
  }
};

TEST_F(RotateTest, TurnsAboutTheWorldVerticalAtAHundredDegreesASecondKeepingTheOtherAngles) {
  platform::GameObject* object = scene().CreateObject("Spinner");
  object->transform().SetEulerAngles({20, 30, 10});
  object->AddComponent<spindle::Rotate>();
  Frames(1);  // starts, then turns for the frame
  Frames(59);
  const glm::vec3 angles = object->transform().eulerAngles();
  EXPECT_NEAR(angles.x, 20, 1e-2);
  EXPECT_NEAR(angles.z, 10, 1e-2);
  // Sixty frames make up the one second that gives 100 degrees. The remainder folds whole turns
  // away, so a y angle of 130 or -230 passes alike.
  EXPECT_NEAR(std::remainder(angles.y - 30, 360.0f), 100, 0.1);
}

TEST_F(RotateTest, ADragTurnsTheViewerAboutTheAxisAcrossTheDrag) {
  platform::GameObject* object = scene().CreateObject("Viewer");
  object->AddComponent<spindle::RotationTest>();
  script.Press(0, {100, 100}).MoveTo(0, {200, 100});
  Frames(2);
  // A drag of 100 pixels to the right: 20 degrees about (right × forward) = −up.
  const glm::quat expected = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, -1, 0));
  const glm::quat actual = object->transform().rotation();
  // A quaternion and its negative are the same rotation, so the absolute dot product is 1 for
  // either sign.
  EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1, 1e-5);
  script.Release(0);
  Frames(3);  // no more movement, no more turning
  EXPECT_NEAR(std::fabs(glm::dot(object->transform().rotation(), expected)), 1, 1e-5);
}

}  // namespace
