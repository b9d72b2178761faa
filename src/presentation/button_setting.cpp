/*
 * Keeps the two sound switches, their icons, the stored preferences and the audio manager in step,
 * and animates the two toggles. Awake loads the switches and passes them on; a toggle press flips
 * one, saves it, then updates the icons and the manager. ButtonPressed only scales the toggles in
 * or out, and isAnimationDone bars the next press until the last tween of the move completes.
 */
#include "presentation/button_setting.h"

#include "platform/engine.h"
#include "presentation/audio_manager.h"

namespace spindle {
namespace {

constexpr float kPopSeconds = 0.4f;
constexpr float kFoldSeconds = 0.2f;
constexpr float kStagger = 0.15f;  // the second toggle follows the first by this much

void Show(const platform::Ref<platform::RectTransform>& icon, bool shown) {
  if (icon) icon->gameObject().SetActive(shown);
}

}  // namespace

void ButtonSetting::Awake() {
  const platform::PreferenceStore& prefs = engine().prefs();
  isSFXEnabled = !muteThisRun && prefs.GetInt(kSfxKey, 1) == 1;
  isBGMEnabled = !muteThisRun && prefs.GetInt(kBgmKey, 1) == 1;
  ShowIcons();
  // Matches the initial isClosed: the first pop-out grows from scale 0.
  for (const auto* toggle : {&sfxObject, &bgmObject}) {
    if (!*toggle) continue;
    (*toggle)->SetActive(false);
    (*toggle)->transform().SetLocalScale(glm::vec3(0.0f));
  }
  // The manager starts with both switches on and does not read the preferences itself.
  if (AudioManager* audio = AudioManager::Instance(engine())) {
    audio->SetSoundEnabled(isSFXEnabled);
    audio->SetMusicEnabled(isBGMEnabled);
  }
}

void ButtonSetting::ShowIcons() {
  Show(button_SFX_Enabled, isSFXEnabled);
  Show(button_SFX_Disabled, !isSFXEnabled);
  Show(button_BGM_Enabled, isBGMEnabled);
  Show(button_BGM_Disabled, !isBGMEnabled);
}

void ButtonSetting::ButtonPressSFX() {
  isSFXEnabled = !isSFXEnabled;
  engine().prefs().SetInt(kSfxKey, isSFXEnabled ? 1 : 0);
  engine().prefs().Save();  // a switch the player set stays set, however the game ends
  ShowIcons();
  if (AudioManager* audio = AudioManager::Instance(engine())) audio->SetSoundEnabled(isSFXEnabled);
}

void ButtonSetting::ButtonPressMusic() {
  isBGMEnabled = !isBGMEnabled;
  engine().prefs().SetInt(kBgmKey, isBGMEnabled ? 1 : 0);
  engine().prefs().Save();
  ShowIcons();
  if (AudioManager* audio = AudioManager::Instance(engine())) audio->SetMusicEnabled(isBGMEnabled);
}

void ButtonSetting::ButtonPressed() {
  if (!isAnimationDone || !sfxObject || !bgmObject) return;
  isAnimationDone = false;
  // Needed for the pop-out, because a finished fold leaves both objects inactive.
  sfxObject->SetActive(true);
  bgmObject->SetActive(true);
  platform::TweenManager& tweens = engine().tweens();
  // The completion callbacks may run after this component is gone, so they hold a Ref and test it.
  platform::Ref<ButtonSetting> self(this);
  if (isClosed) {
    tweens.Scale(sfxObject->transform(), 1, kPopSeconds)
        .SetEase(scaleUpCurve)
        .SetTarget(*sfxObject);
    // Starts 0.15 s late and runs 0.4 s, so it ends last, at 0.55 s, and alone reports the move as
    // done.
    tweens.Scale(bgmObject->transform(), 1, kPopSeconds)
        .SetEase(scaleUpCurve)
        .SetDelay(kStagger)
        .SetTarget(*bgmObject)
        .OnComplete([self] {
          if (self) self->isAnimationDone = true;
        });
    isClosed = false;
  } else {
    tweens.Scale(bgmObject->transform(), 0, kFoldSeconds).SetTarget(*bgmObject);
    // Ends last, at 0.15 + 0.2 = 0.35 s; deactivating both objects here lets each finish shrinking
    // in view.
    tweens.Scale(sfxObject->transform(), 0, kFoldSeconds)
        .SetDelay(kStagger)
        .SetTarget(*sfxObject)
        .OnComplete([self] {
          if (!self) return;
          self->isAnimationDone = true;
          if (self->sfxObject) self->sfxObject->SetActive(false);
          if (self->bgmObject) self->bgmObject->SetActive(false);
        });
    isClosed = true;
  }
}

}  // namespace spindle
