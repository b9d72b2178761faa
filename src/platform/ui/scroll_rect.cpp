/*
 * Moves the content in response to drags, glides and requested positions, with MoveContent as the
 * shared path that shifts, clamps and notifies. Drag events move the content at once and add up
 * their distance, which LateUpdate turns into a speed. Once the drag ends, LateUpdate spends that
 * speed as a glide, or pulls the content back in bounds when it is at rest. Rects are compared in
 * canvas units, and only the final shift is converted to the content parent's units.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace platform {

UiRect ScrollRect::ViewRect() const {
  if (const RectTransform* v = viewport.get()) return v->canvasRect();
  if (const auto* own = gameObject().GetComponent<RectTransform>()) return own->canvasRect();
  return {};
}

glm::vec2 ScrollRect::ClampOffset() const {
  const RectTransform* c = content.get();
  if (!c) return glm::vec2(0.0f);
  const UiRect view = ViewRect();
  const UiRect box = c->canvasRect();
  glm::vec2 offset(0.0f);
  // Only the scrolling axes are clamped; a fixed axis stays where the scene placed it.
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    if (box.size[axis] <= view.size[axis]) {
      // Too small to scroll: pinned to the left (x) or the top (y).
      offset[axis] = axis == 0 ? view.min.x - box.min.x : view.max().y - box.max().y;
    } else if (box.min[axis] > view.min[axis]) {
      // A gap has opened at the low edge: with the view at 0..100 and the content at 20..220, the
      // offset is -20.
      offset[axis] = view.min[axis] - box.min[axis];
    } else if (box.max()[axis] < view.max()[axis]) {
      offset[axis] = view.max()[axis] - box.max()[axis];
    }
  }
  return offset;
}

glm::vec2 ScrollRect::MoveContent(glm::vec2 delta) {
  RectTransform* c = content.get();
  if (!c) return glm::vec2(0.0f);
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  // anchoredPosition is in the parent's units, which its scales may stretch.
  const glm::vec2 scale = c->parentFrame().toCanvas.scale;
  auto toLocal = [&](glm::vec2 d) {
    // A parent scaled to 0 has no inverse, so the content stays put on that axis.
    return glm::vec2(scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? d.y / scale.y : 0);
  };
  c->anchoredPosition += toLocal(delta);
  // The move has to be applied first, since ClampOffset measures the content where it now lies.
  const glm::vec2 back = ClampOffset();
  c->anchoredPosition += toLocal(back);
  const glm::vec2 now = normalizedPosition();
  // Compares with the last position notified, so a move fully taken back by the clamp raises no
  // event.
  if (now != *lastPosition_) {
    lastPosition_ = now;
    onValueChanged.Invoke(now);
  }
  return back;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  const RectTransform* c = content.get();
  if (!c) return glm::vec2(0.0f);
  const UiRect view = ViewRect();
  const UiRect box = c->canvasRect();
  glm::vec2 n(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float room = box.size[axis] - view.size[axis];
    // Content 300 wide in a view of 100 has 200 of room; with its left edge 50 before the view's,
    // it reads 0.25. Without room the axis stays 0, which also avoids dividing by zero.
    if (room > 0) n[axis] = std::clamp((view.min[axis] - box.min[axis]) / room, 0.0f, 1.0f);
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  const RectTransform* c = content.get();
  if (!c) return;
  const UiRect view = ViewRect();
  const UiRect box = c->canvasRect();
  glm::vec2 delta(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float room = box.size[axis] - view.size[axis];
    if (room <= 0) continue;
    // The inverse of normalizedPosition: with 200 of room, 0.5 puts the content's low edge 100
    // before the view's.
    const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * room;
    delta[axis] = wantedMin - box.min[axis];
  }
  // Otherwise a glide still running would carry the content away from the requested position.
  StopMovement();
  MoveContent(delta);
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*e*/) {
  dragging_ = true;
  // Taking hold of gliding content stops it, and the speed is measured afresh.
  velocity_ = glm::vec2(0.0f);
  dragThisFrame_ = glm::vec2(0.0f);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  const auto* own = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = own ? own->canvas() : nullptr;
  const float k = canvas ? canvas->scaleFactor() : 1.0f;
  // Finger movement is in screen pixels: at a scale factor of 2, 10 pixels move the content 5
  // canvas units.
  const glm::vec2 delta = e.delta / k;
  *dragThisFrame_ += delta;
  MoveContent(delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*e*/) {
  // The velocity is left alone here, because the glide starts from it.
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  const float dt = engine().time().unscaledDeltaTime();
  if (*dragging_) {
    // The glide speed follows the finger, smoothed over a few frames.
    if (dt > 0) {
      // At 60 frames a second each frame closes about a sixth of the gap to the finger's speed.
      // The cap at 1 stops long frames from overshooting it.
      const glm::vec2 speed = *dragThisFrame_ / dt;
      *velocity_ += (speed - *velocity_) * std::min(dt * 10, 1.0f);
    }
    // Cleared each frame, so a finger held still counts as speed 0 and the velocity fades before
    // release.
    dragThisFrame_ = glm::vec2(0.0f);
    return;
  }
  if (!inertia) velocity_ = glm::vec2(0.0f);
  glm::vec2 v = *velocity_;
  if (v != glm::vec2(0.0f) && dt > 0) {
    // Raising the rate to the frame time makes the slowdown independent of frame rate: at 0.135, a
    // speed of 1000 falls to 135 after one second.
    v *= std::pow(decelerationRate, dt);
    // The decay alone only approaches zero, so speeds under one unit per second are cut off.
    if (std::abs(v.x) < 1) v.x = 0;
    if (std::abs(v.y) < 1) v.y = 0;
    const glm::vec2 back = MoveContent(v * dt);
    // Running into an edge stops the glide along that axis.
    if (back.x != 0) v.x = 0;
    if (back.y != 0) v.y = 0;
    velocity_ = v;
  } else if (ClampOffset() != glm::vec2(0.0f)) {
    MoveContent(glm::vec2(0.0f));  // the content or the viewport changed size
  }
}

}  // namespace platform
