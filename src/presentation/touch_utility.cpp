/*
 * Passes touch questions on to the engine's input and event system and keeps an on/off switch. The
 * switch does not affect the other calls: whoever reads touches has to ask Enabled first, as
 * TouchDrag does.
 */
#include "presentation/touch_utility.h"

#include "platform/engine.h"

namespace spindle {
namespace {
// Stored with the engine and not in a static, so each engine has its own.
struct TouchSwitch {
  bool enabled = true;
};
}  // namespace

bool TouchUtility::Enabled(platform::Engine& engine) {
  return engine.Extension<TouchSwitch>().enabled;
}

void TouchUtility::SetEnabled(platform::Engine& engine, bool value) {
  engine.Extension<TouchSwitch>().enabled = value;
}

int TouchUtility::TouchCount(platform::Engine& engine) {
  return engine.input().touchCount();
}

const platform::Touch& TouchUtility::GetTouch(platform::Engine& engine, int index) {
  return engine.input().GetTouch(index);
}

bool TouchUtility::TouchedUI(platform::Engine& engine, int fingerId) {
  return engine.eventSystem().IsPointerOverWidget(fingerId);
}

}  // namespace spindle
