/*
 * Keeps the latest message showing until its countdown, fed with real seconds by the caller, runs
 * out.
 */
#include "platform/services/toast_screen.h"

#include "platform/log/log.h"

namespace platform {

void ToastScreen::Show(const std::string& text) {
  Log::Info("toast: {}", text);
  text_ = text;
  remaining_ = kShortSeconds;
}

void ToastScreen::Advance(float realSeconds) {
  if (remaining_ > 0) remaining_ -= realSeconds;
}

}  // namespace platform
