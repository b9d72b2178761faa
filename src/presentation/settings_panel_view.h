#pragma once

#include "platform/ui/button.h"
#include "presentation/button_setting.h"

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

namespace ui {
class WidgetKit;
}

// The settings button with its two pop-out toggles (sound effects, then music below it).
struct SettingsPanel {
  ButtonSetting* setting = nullptr;
  platform::Button* button = nullptr;  // the gear
  platform::Button* sfxToggle = nullptr;
  platform::Button* bgmToggle = nullptr;
};

// Builds the panel under `bar` (the top bar, which keeps it clear of a notch), hanging below
// the bar's left end. With `muteThisRun` both switches start off and the stored ones stay.
SettingsPanel BuildSettingsPanel(const ui::WidgetKit& kit, platform::Transform& bar,
                                 bool muteThisRun);

}  // namespace spindle
