#include "services/toast_message.h"

#include "platform/engine.h"

namespace spindle {

void ToastMessage::Show(const std::string& msg) {
  platform::Engine::Current().services().toaster().Show(msg);
}

}  // namespace spindle
