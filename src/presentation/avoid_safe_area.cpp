#include "presentation/avoid_safe_area.h"

#include "platform/engine.h"

namespace spindle {

float AvoidSafeArea::GetUnsafeAreaRatio() {
  if (unsafeAreaRatio < 0) {
    const platform::Screen& screen = platform::Engine::Current().screen();
    unsafeAreaRatio =
        1 - (screen.safeArea.height + screen.safeArea.y) / static_cast<float>(screen.height);
  }
  return unsafeAreaRatio;
}

void AvoidSafeArea::Awake() {
  const float r = GetUnsafeAreaRatio();
  const float h = rectTransformCanvas->canvasRect().size.y;
  if (updateSize) rectTransformTarget->sizeDelta.y += r * h * sizeRatio;
  if (updatePosition) rectTransformTarget->anchoredPosition.y -= r * h * positionRatio;
}

}  // namespace spindle
