#pragma once

#include <glm/vec2.hpp>

#include "platform/core/object.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/transient.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A scroll view: dragging anywhere on it moves `content` inside `viewport` along the enabled
// axes, always clamped so that the content covers the viewport (content smaller than the
// viewport sits at its left and top). Put a RectMask on the viewport to clip the content.
// After a drag the content glides on and slows down when `inertia` is on.
class ScrollRect : public Component, public DragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rect
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  // The fraction of the glide speed kept after one second.
  float decelerationRate = 0.135f;
  // Notified with the normalized position whenever the content moves.
  UiEvent<glm::vec2> onValueChanged;

  // 0..1 per axis: x 0 shows the content's left edge, 1 its right edge; y 0 shows its bottom,
  // 1 its top. An axis along which the content fits the viewport reads 0.
  glm::vec2 normalizedPosition() const;
  void SetNormalizedPosition(glm::vec2 position);
  glm::vec2 velocity() const { return *velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }
  bool isDragging() const { return *dragging_; }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

 protected:
  void VisitRefs(RefVisitor& visit) override { visit(content, viewport, onValueChanged); }
  void LateUpdate() override;  // glide, and clamp content that changed size

 private:
  UiRect ViewRect() const;
  // Moves the content by `delta` canvas units (on the enabled axes), then clamps it. Returns
  // the part of the move the clamp took back.
  glm::vec2 MoveContent(glm::vec2 delta);
  // Canvas units that would bring the content in bounds along the scrolling axes.
  glm::vec2 ClampOffset() const;

  Transient<bool> dragging_;
  Transient<glm::vec2> velocity_;       // canvas units per second
  Transient<glm::vec2> dragThisFrame_;  // canvas units dragged since the last LateUpdate
  Transient<glm::vec2> lastPosition_;   // normalized position last notified
};

}  // namespace platform
