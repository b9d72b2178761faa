#include "sanding/sponge_controller.h"

#include "platform/log/log.h"

namespace spindle {

void SpongeController::Initialize() {}

void SpongeController::StartLevel() {
  if (gameObjectUI) gameObjectUI->SetActive(true);
  platform::Log::Info("sponge stage: started");
}

void SpongeController::OnDisable() {
  if (gameObjectUI) gameObjectUI->SetActive(false);
}

}  // namespace spindle
