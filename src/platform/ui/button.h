#pragma once

#include "platform/core/object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handlers.h"
#include "platform/ui/selectable_colors.h"
#include "platform/ui/transient.h"
#include "platform/ui/ui_event.h"

namespace platform {

// A control that notifies `onClick` when a finger comes down on it and lifts over it again,
// while it is interactable. Its touch area is the raycast targets of its object and children
// (usually its own image). Tints its target graphic for the normal, pressed and disabled
// states.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  UiEvent<> onClick;
  bool interactable = true;
  // The graphic the state tints go to; when empty, the first graphic on this object.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  // Its own flag and every canvas group above it.
  bool IsInteractable() const;
  bool isPressed() const { return *pressed_; }
  // Clicks it from code, as a tap would (nothing happens when it is not interactable).
  void Press();

  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;

 protected:
  void VisitRefs(RefVisitor& visit) override { visit(onClick, targetGraphic); }
  void Awake() override;
  void OnDisable() override;
  void Update() override;  // follows interactable changes made anywhere

 private:
  void ApplyTint();

  Transient<bool> pressed_;
};

}  // namespace platform
