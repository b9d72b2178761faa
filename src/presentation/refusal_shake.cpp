#include "presentation/refusal_shake.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace spindle {
namespace {

constexpr float kSeconds = 0.4f;
constexpr float kSwings = 3;  // full swings, left and right
constexpr float kReach = 24;  // canvas units either side at the start, dying away

}  // namespace

void ShakeRefused(platform::RectTransform& widget) {
  platform::TweenManager& tweens = widget.engine().tweens();
  tweens.KillAll(widget, true);  // a shake cut short puts the widget back first
  const float rest = widget.anchoredPosition.x;
  platform::Ref<platform::RectTransform> rect(&widget);
  tweens
      .To([] { return 0.0f; },
          [rect, rest](float t) {
            if (rect)
              rect->anchoredPosition.x =
                  rest + kReach * (1 - t) * std::sin(t * kSwings * glm::two_pi<float>());
          },
          1.0f, kSeconds)
      .SetEase(platform::Ease::Linear)
      .SetTarget(widget);
}

}  // namespace spindle
