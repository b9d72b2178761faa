#include "presentation/touch_utility.h"

#include "platform/engine.h"

namespace spindle {

int TouchUtility::TouchCount() {
  return platform::Engine::Current().input().touchCount();
}

const platform::Touch& TouchUtility::GetTouch(int index) {
  return platform::Engine::Current().input().GetTouch(index);
}

bool TouchUtility::TouchedUI(int fingerId) {
  return platform::Engine::Current().eventSystem().IsPointerOverWidget(fingerId);
}

}  // namespace spindle
