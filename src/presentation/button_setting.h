#pragma once

#include "platform/animation/animation_curve.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace spindle {

// The settings button: each press pops out (effects first, then music) or folds away (music
// first) the two toggles; presses while they move are ignored. Each toggle flips its switch,
// stores it ("sfx", "bgm": 1 on, anything else off; on when absent) and passes it to the audio
// manager.
class ButtonSetting : public platform::Component {
 public:
  static constexpr const char* kSfxKey = "sfx";
  static constexpr const char* kBgmKey = "bgm";

  // Scene data.
  platform::AnimationCurve scaleUpCurve;  // the pop-out's ease
  platform::Ref<platform::GameObject> sfxObject;
  platform::Ref<platform::RectTransform> button_SFX_Enabled;  // icon while effects are on
  platform::Ref<platform::RectTransform> button_SFX_Disabled;
  platform::Ref<platform::GameObject> bgmObject;
  platform::Ref<platform::RectTransform> button_BGM_Enabled;  // icon while music is on
  platform::Ref<platform::RectTransform> button_BGM_Disabled;
  // Both switches off for this run only (--mute): the stored switches are read as off and
  // left as they are until the player presses a toggle.
  bool muteThisRun = false;

  bool isSFXEnabled = true;
  bool isBGMEnabled = true;
  bool isClosed = true;         // the toggles are folded away, or folding
  bool isAnimationDone = true;  // no pop-out or fold is running

  void ButtonPressed();     // the settings button
  void ButtonPressSFX();    // the effects toggle
  void ButtonPressMusic();  // the music toggle

 protected:
  void Awake() override;

 private:
  void ShowIcons();
};

}  // namespace spindle
