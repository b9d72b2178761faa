/*
 * Moves a widget from an offset back to its home on every enable: OnEnable starts the clock and
 * Update runs it until `seconds` have passed.
 */
#include "presentation/slide_in.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

namespace spindle {

void SlideIn::OnEnable() {
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return;
  // Read once only: a widget hidden halfway through a slide is away from its home when it is
  // enabled again.
  if (!homeKnown_) home_ = rect->anchoredPosition;
  homeKnown_ = true;
  elapsed_ = 0;
  Place(0);
}

void SlideIn::Update() {
  if (elapsed_ >= seconds) return;
  elapsed_ += engine().time().unscaledDeltaTime();
  Place(std::min(elapsed_ / seconds, 1.0f));
}

void SlideIn::Place(float t) {
  auto* rect = gameObject().GetComponent<platform::RectTransform>();
  if (!rect) return;
  // Halfway through, an eighth of the offset is left: 32.5 of the default 260 units.
  const float left = 1 - t;
  rect->anchoredPosition = home_ + from * (left * left * left);  // ease out
}

}  // namespace spindle
