#include "painting/painting_controller.h"

#include "platform/log/log.h"

namespace spindle {

void PaintingController::Initialize() {}

void PaintingController::Clear() {}

void PaintingController::StartLevel() {
  paintingMode = PaintingMode::Color;
  if (gameObjectUI) gameObjectUI->SetActive(true);
  // The piece stands upright for painting, and stays so for the results.
  if (subjectRenderer) subjectRenderer->transform().SetLocalEulerAngles({0, 0, 90});
  platform::Log::Info("paint stage: colour phase");
}

void PaintingController::ToDecalMode() {
  paintingMode = PaintingMode::Decal;
  platform::Log::Info("paint stage: decal phase");
}

void PaintingController::OnDisable() {
  if (gameObjectUI) gameObjectUI->SetActive(false);
}

void PaintingController::ResetState() {
  platform::Log::Info("paint stage: phase undone");
}

}  // namespace spindle
