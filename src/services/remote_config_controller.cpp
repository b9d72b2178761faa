#include "services/remote_config_controller.h"

#include "platform/log/log.h"

namespace spindle {

void RemoteConfigController::Initialize() {
  showRateLevels = {2, 5, 10, 20};
  platform::Log::Info("remote configuration: started with its defaults");
}

}  // namespace spindle
