#pragma once

#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

namespace spindle {

// Draws the platform's toast: a chip low on the screen with the latest text, fading out at
// the end of its two seconds. Takes no touches.
class ToastView : public platform::Component {
 public:
  static constexpr float kFadeSeconds = 0.3f;

  platform::Ref<platform::CanvasGroup> canvasGroup;  // the chip's opacity
  platform::Ref<platform::Text> textMessage;

 protected:
  void LateUpdate() override;
};

}  // namespace spindle
