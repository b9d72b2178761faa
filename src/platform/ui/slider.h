#pragma once

#include "platform/core/object.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/transient.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A value between minValue and maxValue (0..1 by default) set by pressing or dragging along
// the slider. `onValueChanged` is notified only when the value really changes. The slider
// moves its fill rect's far anchor and its handle rect's anchors to the value; the touch area
// is the raycast targets of its object and children (its background, fill and handle images).
class Slider : public Component, public PointerDownHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  bool interactable = true;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamps (and rounds with wholeNumbers); notifies only when the stored value changes.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float t);
  bool IsInteractable() const;

  void OnPointerDown(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  bool DragsWithoutThreshold() const override { return true; }

 protected:
  void VisitRefs(RefVisitor& visit) override { visit(fillRect, handleRect, onValueChanged); }
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  // The rect the value is read across: the handle's parent rect, else the fill's, else ours.
  UiRect TrackRect() const;
  void FollowPointer(glm::vec2 screenPosition);
  bool horizontal() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  }
  bool reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }

  float value_ = 0;  // scene data: a copy keeps it
  // Where in the handle the finger took it, along the axis (canvas units), so grabbing the
  // handle off-centre does not make it jump.
  Transient<float> grabOffset_;
};

}  // namespace platform
