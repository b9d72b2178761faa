#include "sanding/sponge_controller.h"

#include "platform/log/log.h"

namespace spindle {

void SpongeController::Initialize() {}

void SpongeController::StartLevel() {
  platform::Log::Info("sponge stage: started");
}

}  // namespace spindle
