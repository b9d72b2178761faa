/*
 * Copies the platform's toast state into the chip every frame, keeping no timer of its own.
 */
#include "services/toast_view.h"

#include <algorithm>

#include "platform/engine.h"

namespace spindle {

void ToastView::LateUpdate() {
  const platform::ToastScreen& toast = engine().services().toastScreen();
  if (!canvasGroup) return;
  if (!toast.isShowing()) {
    canvasGroup->alpha = 0;
    return;
  }
  if (textMessage) textMessage->text = toast.text();
  // With 0.15 s left the alpha is 0.5; from 0.3 s upwards the clamp holds it at 1.
  const float left = platform::ToastScreen::kShortSeconds - toast.shownSeconds();
  canvasGroup->alpha = std::clamp(left / kFadeSeconds, 0.0f, 1.0f);
}

}  // namespace spindle
