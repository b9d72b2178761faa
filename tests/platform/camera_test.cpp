#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/render/camera.h"
#include "support/engine_test.h"

namespace {

using platform::Camera;

class CameraTest : public testing_support::EngineTest {
 protected:
  CameraTest() { engine->screen().Resize(540, 960); }

  Camera* MakeCamera(bool orthographic) {
    auto* object = scene().CreateObject("Camera");
    object->transform().SetPosition({1, 2, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 4;
    camera->fieldOfView = 50;
    return camera;
  }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Screen points in pixels from the bottom-left, z the distance in front of the camera, through
// world space and back; for a straight camera and a turned one.
TEST_F(CameraTest, ScreenToWorldRoundTrips) {
  const glm::vec3 points[] = {{0, 0, 1}, {270, 480, 10}, {540, 960, 3.5f}, {12, 900, 50}};
  for (bool orthographic : {true, false})
    for (float turn : {0.0f, 30.0f}) {
      Camera* camera = MakeCamera(orthographic);
      camera->transform().SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0.3f, 1, 0.1f)));
      for (const glm::vec3& p : points) {
        const glm::vec3 world = camera->ScreenToWorldPoint(p);
        ExpectNear(camera->WorldToScreenPoint(world), p, 2e-3f * std::max(1.0f, p.z),
                   (orthographic ? "orthographic " : "perspective ") + std::to_string(turn));
      }
      scene().Destroy(&camera->gameObject());
      Frames(1);
    }
}

// The engine's axes through a camera at rest: +z into the screen, +x to the right, +y up.
TEST_F(CameraTest, WorldAxesAppearRightUpAndAhead) {
  for (bool orthographic : {true, false}) {
    Camera* camera = MakeCamera(orthographic);
    const glm::vec3 centre = camera->WorldToScreenPoint({1, 2, 0});
    ExpectNear(centre, {270, 480, 10}, 1e-3f, "centre");
    EXPECT_GT(camera->WorldToScreenPoint({2, 2, 0}).x, 270);
    EXPECT_GT(camera->WorldToScreenPoint({1, 3, 0}).y, 480);
    const platform::Ray ray = camera->ScreenPointToRay({270, 480});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-5f, "ray");
    ExpectNear(ray.origin, {1, 2, -10 + camera->nearClipPlane}, 1e-4f, "near plane");
    if (orthographic) {
      // orthographicSize is half the view's height: the top edge is 4 units above the centre.
      ExpectNear(camera->ScreenToWorldPoint({270, 960, 5}), {1, 6, -5}, 1e-4f, "top edge");
      EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    }
    scene().Destroy(&camera->gameObject());
    Frames(1);
  }
}

TEST_F(CameraTest, MainCameraIsTheMarkedOneElseTheFirstOnScreen) {
  EXPECT_EQ(Camera::main(scene()), nullptr);
  Camera* low = MakeCamera(false);
  Camera* marked = MakeCamera(false);
  low->depth = -1;
  EXPECT_EQ(Camera::main(scene()), low);
  marked->isMainCamera = true;
  EXPECT_EQ(Camera::main(scene()), marked);
  marked->SetEnabled(false);
  EXPECT_EQ(Camera::main(scene()), low);
}

}  // namespace
