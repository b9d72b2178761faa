#include "presentation/button_setting.h"

#include <gtest/gtest.h>

#include "support/engine_test.h"

namespace {

using spindle::ButtonSetting;

// A switch is on disk the moment it is pressed: a game killed right after keeps it.
TEST(ButtonSettingStore, SwitchesAreSavedWhenPressed) {
  testing_support::TempDir data;
  platform::EngineSettings settings;
  settings.dataPath = data.path();
  platform::Engine engine(settings);
  auto* setting = engine.scene().CreateObject("Settings")->AddComponent<ButtonSetting>();
  setting->ButtonPressSFX();
  setting->ButtonPressMusic();
  const platform::PreferenceStore file(engine.prefs().path());
  EXPECT_EQ(file.GetInt(ButtonSetting::kSfxKey, -1), 0);
  EXPECT_EQ(file.GetInt(ButtonSetting::kBgmKey, -1), 0);
}

}  // namespace
