/*
 * Checks two small screen components: one that scales and places a background to fill a
 * perspective camera's view, and one that writes the name of the graphics interface into a text.
 */
#include "presentation/background_fit_camera.h"

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_system.h"
#include "platform/ui/text.h"
#include "presentation/text_show_graphic_platform.h"
#include "support/engine_test.h"

namespace {

class ScreenFittingTest : public testing_support::EngineTest {};

TEST_F(ScreenFittingTest, BackgroundFillsTheViewAtItsDistance) {
  engine->screen().Resize(500, 1000);  // aspect 0.5
  platform::GameObject* cameraObject = scene().CreateObject("Camera");
  cameraObject->transform().SetPosition({1, 2, -5});
  auto* camera = cameraObject->AddComponent<platform::Camera>();
  camera->isMainCamera = true;
  camera->fieldOfView = 60;

  platform::GameObject* background = scene().CreateObject("Background");
  background->SetActive(false);
  background->AddComponent<spindle::BackgroundFitCamera>()->distanceToCamera = 40;
  background->SetActive(true);  // created: fitted once

  // At distance 40 with a 60 degree field of view, the visible height is 2 × 40 × tan(30°) =
  // 46.188, and the width is half that at aspect 0.5. The camera sits at z = -5, so the background
  // lands at z = 35.
  const glm::vec3 scale = background->transform().localScale();
  EXPECT_NEAR(scale.x, 23.094f, 1e-3);
  EXPECT_NEAR(scale.y, 46.188f, 1e-3);
  EXPECT_EQ(scale.z, 1);
  EXPECT_NEAR(glm::distance(background->transform().position(), glm::vec3(1, 2, 35)), 0, 1e-4);
}

TEST_F(ScreenFittingTest, DiagnosticLabelNamesTheGraphicsInterface) {
  // The headless backend is the one whose name the label is expected to show as "Null".
  platform::RenderSystem renders(*engine, std::make_unique<platform::HeadlessBackend>());
  platform::GameObject* label = scene().CreateObject("Label");
  auto* text = label->AddComponent<platform::Text>();
  label->AddComponent<spindle::TextShowGraphicPlatform>();
  Frames(1);
  EXPECT_EQ(text->text, "Null");
}

}  // namespace
