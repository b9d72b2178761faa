/*
 * Plays a non-looping effect per click, so the pool takes its source back unaided.
 */
#include "presentation/button_effect.h"

#include "presentation/audio_manager.h"

namespace spindle {

void ButtonEffect::OnPointerClick(const platform::PointerEventData& /*e*/) {
  if (sfxId != SFXId::None) AudioManager::PlaySFX(engine(), sfxId, false);
}

}  // namespace spindle
