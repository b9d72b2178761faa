/*
 * Builds the settings button and its two toggles as one group and hands them to a ButtonSetting
 * component added to the group's root. The root and the component come before the toggles, because
 * each toggle's two faces are written straight into that component's fields. The click listeners
 * come last, once the buttons they join exist. What a press does is left to ButtonSetting; the
 * code here settles only layout, looks and wiring.
 */
#include "presentation/settings_panel_view.h"

#include <string>

#include "platform/ui/rect_transform.h"
#include "presentation/ui_kit.h"

namespace spindle {
namespace {

constexpr glm::vec2 kButtonSize{120, 120};
constexpr platform::Color kOff{0.55f, 0.52f, 0.5f, 1};
constexpr platform::Color kOffText{0.85f, 0.83f, 0.8f, 1};

// One state's face of a toggle: a disc with the toggle's glyph and "ON" or "OFF" under it.
platform::RectTransform* Icon(const ui::WidgetKit& kit, platform::Transform& toggle,
                              const std::string& name, const std::string& glyph, bool on) {
  // The disc is 14 units smaller than its card, 106 against 120, so 7 units of the dark card show
  // on each side.
  platform::Image* disc = kit.Panel(
      toggle, name, {{0.5f, 0.5f}, {0, 0}, kButtonSize - glm::vec2(14)}, on ? ui::kGreen : kOff);
  disc->raycastTarget = false;  // the toggle's own card takes the touch
  kit.Label(disc->transform(), "Glyph", glyph, {{0.5f, 0.5f}, {0, 16}, {100, 52}}, 40,
            on ? ui::kCream : kOffText);
  kit.Label(disc->transform(), "State", on ? "ON" : "OFF", {{0.5f, 0.5f}, {0, -28}, {100, 34}},
            ui::kSmallestFont, on ? ui::kCream : ui::kInk);
  return disc->gameObject().GetComponent<platform::RectTransform>();
}

platform::Button* Toggle(const ui::WidgetKit& kit, platform::Transform& panel,
                         const std::string& name, const std::string& glyph, float y,
                         platform::Ref<platform::RectTransform>& enabled,
                         platform::Ref<platform::RectTransform>& disabled) {
  // The caption stays empty because the two faces carry the text.
  platform::Button* toggle =
      kit.Button(panel, name, "", {{0.5f, 0.5f}, {0, y}, kButtonSize}, ui::kDark);
  // Both faces sit on the same spot and neither is hidden here; the reference parameters put them
  // in ButtonSetting's fields.
  enabled = Icon(kit, toggle->transform(), "Enabled", glyph, true);
  disabled = Icon(kit, toggle->transform(), "Disabled", glyph, false);
  return toggle;
}

// A pop with a little overshoot: up to 1.12 at 65 % of the way, then settling on 1.
platform::AnimationCurve PopCurve() {
  return platform::AnimationCurve({{0, 0, 0, 3.2f}, {0.65f, 1.12f, 0, 0}, {1, 1, 0, 0}});
}

}  // namespace

SettingsPanel BuildSettingsPanel(const ui::WidgetKit& kit, platform::Transform& bar,
                                 bool muteThisRun) {
  SettingsPanel panel;
  platform::Transform& root =
      kit.Rect(bar, "Settings", {{0, 0}, {100, -80}, kButtonSize})->transform();
  panel.button = kit.Button(root, "ButtonSetting", "\u2699", {{0.5f, 0.5f}, {0, 0}, kButtonSize},
                            ui::kWood, 84);
  panel.setting = root.gameObject().AddComponent<ButtonSetting>();
  ButtonSetting& setting = *panel.setting;
  setting.muteThisRun = muteThisRun;
  setting.scaleUpCurve = PopCurve();
  // Steps of 140 leave 20 units between neighbouring 120-unit cards: the gear at 0, then -140 and
  // -280.
  panel.sfxToggle = Toggle(kit, root, "ButtonSFX", "SFX", -140, setting.button_SFX_Enabled,
                           setting.button_SFX_Disabled);
  panel.bgmToggle = Toggle(kit, root, "ButtonBGM", "\u266B", -280, setting.button_BGM_Enabled,
                           setting.button_BGM_Disabled);
  setting.sfxObject = &panel.sfxToggle->gameObject();
  setting.bgmObject = &panel.bgmToggle->gameObject();
  panel.button->onClick.AddListener(panel.setting, &ButtonSetting::ButtonPressed);
  panel.sfxToggle->onClick.AddListener(panel.setting, &ButtonSetting::ButtonPressSFX);
  panel.bgmToggle->onClick.AddListener(panel.setting, &ButtonSetting::ButtonPressMusic);
  return panel;
}

}  // namespace spindle
