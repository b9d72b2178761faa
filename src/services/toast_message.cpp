/*
 * Passes the text straight to the engine's toaster, keeping no state.
 */
#include "services/toast_message.h"

#include "platform/engine.h"

namespace spindle {

void ToastMessage::Show(platform::Engine& engine, const std::string& msg) {
  engine.services().toaster().Show(msg);
}

}  // namespace spindle
