/*
 * Measures the strip above the safe area once per engine and, in Awake, turns it into canvas units
 * to enlarge or lower the target.
 */
#include "presentation/avoid_safe_area.h"

#include "platform/engine.h"

namespace spindle {
namespace {
struct UnsafeArea {
  float ratio = -1;  // not yet measured
};
}  // namespace

float AvoidSafeArea::GetUnsafeAreaRatio(platform::Engine& engine) {
  float& ratio = engine.Extension<UnsafeArea>().ratio;
  if (ratio < 0) {
    const platform::Screen& screen = engine.screen();
    // On a screen 2000 pixels high with a safe area 1800 high from y = 100, the top edge is at
    // 1900 and the ratio is 0.05.
    ratio = 1 - (screen.safeArea.height + screen.safeArea.y) / static_cast<float>(screen.height);
  }
  return ratio;
}

void AvoidSafeArea::Awake() {
  const float r = GetUnsafeAreaRatio(engine());
  const float h = rectTransformCanvas->canvasRect().size.y;
  if (updateSize) rectTransformTarget->sizeDelta.y += r * h * sizeRatio;
  if (updatePosition) rectTransformTarget->anchoredPosition.y -= r * h * positionRatio;
}

}  // namespace spindle
