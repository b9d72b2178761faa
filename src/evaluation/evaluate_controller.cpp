#include "evaluation/evaluate_controller.h"

#include "platform/log/log.h"

namespace spindle {

void EvaluateController::Initialize() {}

void EvaluateController::StartLevel() {
  platform::Log::Info("evaluation: started for pattern \"{}\"",
                      patternPrefab ? patternPrefab->name() : "none");
}

}  // namespace spindle
