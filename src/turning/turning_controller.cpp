#include "turning/turning_controller.h"

#include "platform/log/log.h"

namespace spindle {

void TurningController::Initialize() {}

void TurningController::StartLevel() {
  platform::Log::Info("turn stage: level started with pattern \"{}\"",
                      patternConstructorPrefab ? patternConstructorPrefab->name() : "none");
}

void TurningController::ResetState() {
  platform::Log::Info("turn stage: reset");
}

}  // namespace spindle
