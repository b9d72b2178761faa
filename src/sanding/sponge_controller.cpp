/*
 * Runs the sponge's stage around the sponge itself: the start position is noted once, restored at
 * each start, and sponge and controls are hidden again on disabling. Initialize must run before
 * StartLevel, which relies on the stored position. While enabled, each frame turns the wood and
 * listens for the undo key.
 */
#include "sanding/sponge_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "sanding/sponge.h"
#include "turning/turning_controller.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

void SpongeController::Initialize() {
  sponge->gameObject().SetActive(false);
  spongeStartPosition = sponge->transform().localPosition();
}

void SpongeController::StartLevel() {
  if (gameObjectUI) gameObjectUI->SetActive(true);
  sponge->gameObject().SetActive(true);
  sponge->transform().SetLocalPosition(spongeStartPosition);
  sponge->Prepare();
  if (history) history->Clear(spongeStartPosition);
  platform::Log::Info("sponge stage: {} groups to sand", sponge->spongeGroups.size());
}

void SpongeController::Undo() {
  if (!history) return;
  // The sponge goes back to where the rub began, with the groups the rub sanded.
  const std::optional<glm::vec3> toolAt = history->Undo();
  // A local position, as the sponge handed it over when the rub began.
  if (toolAt && sponge) sponge->transform().SetLocalPosition(*toolAt);
}

void SpongeController::Update() {
  if (StrokeHistory::UndoKeyPressed(engine().input())) Undo();
  platform::Transform& wood = woodShapeController->transform();
  const float degrees = engine().time().deltaTime() * TurningController::kSpinDegreesPerSecond;
  // Multiplied from the left, the step turns the wood about its parent's x axis, whatever rotation
  // it already has.
  wood.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)) *
                        wood.localRotation());
}

void SpongeController::OnDisable() {
  if (sponge) sponge->gameObject().SetActive(false);
  if (gameObjectUI) gameObjectUI->SetActive(false);
}

}  // namespace spindle
