#pragma once

#include "platform/scene/component.h"
#include "platform/ui/pointer_handlers.h"
#include "presentation/sfx_id.h"

namespace spindle {

// Gives a widget its click sound: each tap on it plays `sfxId` (None: silent).
class ButtonEffect : public platform::Component, public platform::PointerClickHandler {
 public:
  SFXId sfxId = SFXId::Button;

  void OnPointerClick(const platform::PointerEventData& e) override;
};

}  // namespace spindle
