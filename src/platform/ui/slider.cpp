/*
 * Keeps a number within its limits and ties it to the anchors of the fill and handle rects.
 * Touches are converted to canvas units, then to a fraction of the track, and go through the same
 * Set as values assigned from code. Set limits and stores the value, updates the visuals and only
 * then notifies, so listeners find the new state in place.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace platform {

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Swapped limits work: from 10 to 0, a value of 7 reads 0.3.
  if (maxValue == minValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * t);
}

bool Slider::IsInteractable() const {
  return interactable && GroupState::Of(gameObject()).interactable;
}

void Slider::Set(float v, bool notify) {
  // std::clamp needs its bounds in order, and minValue may be the larger one.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value_) {
    // The visuals are refreshed even for an equal value, since the limits or direction may have
    // changed since the last call.
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = horizontal() ? 0 : 1;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    if (reversed()) {
      // A reversed fill grows from the far end: at 0.25 it spans 0.75 to 1, and the handle sits at
      // 0.75.
      fill->anchorMin[axis] = 1 - t;
      fill->anchorMax[axis] = 1;
    } else {
      fill->anchorMin[axis] = 0;
      fill->anchorMax[axis] = t;
    }
  }
  if (RectTransform* handle = handleRect.get())
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1 - t : t;
}

UiRect Slider::TrackRect() const {
  for (const RectTransform* r : {handleRect.get(), fillRect.get()})
    if (r) return r->parentFrame().canvasRect();
  if (const auto* own = gameObject().GetComponent<RectTransform>()) return own->canvasRect();
  return {};
}

void Slider::FollowPointer(glm::vec2 screenPosition) {
  const Canvas* canvas = nullptr;
  if (const auto* own = gameObject().GetComponent<RectTransform>()) canvas = own->canvas();
  if (!canvas) return;
  const int axis = horizontal() ? 0 : 1;
  const UiRect track = TrackRect();
  if (track.size[axis] <= 0) return;
  const float p = canvas->ScreenToCanvas(screenPosition)[axis] - *grabOffset_;
  // On a track from 100 to 300, a pointer at 150 gives 0.25, or 0.75 when reversed.
  float t = std::clamp((p - track.min[axis]) / track.size[axis], 0.0f, 1.0f);
  if (reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
  if (!IsInteractable()) return;
  // Cleared on each press, so pressing the bare track brings the handle's centre to the finger.
  grabOffset_ = 0.0f;
  // Taking the handle itself keeps the handle where it is under the finger.
  if (const RectTransform* handle = handleRect.get()) {
    const Canvas* canvas = handle->canvas();
    const UiRect r = handle->canvasRect();
    if (canvas) {
      const glm::vec2 p = canvas->ScreenToCanvas(e.position);
      const int axis = horizontal() ? 0 : 1;
      // Taking a handle centred at 200 by its point at 206 stores 6, which FollowPointer subtracts
      // again during the whole drag.
      if (r.Contains(p)) grabOffset_ = p[axis] - r.center()[axis];
    }
  }
  FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
  // Checked on every move, so a slider disabled in mid-drag stops following.
  if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace platform
