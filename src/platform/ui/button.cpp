/*
 * Turns pointer events into clicks and keeps a graphic tinted to match. Down and up only set the
 * pressed flag, while a click goes through `Press`, the same path as a click from code. The tint
 * is worked out afresh each update, so a change in a group above shows without any notice.
 */
#include "platform/ui/button.h"

#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"

namespace platform {

bool Button::IsInteractable() const {
  return interactable && GroupState::Of(gameObject()).interactable;
}

void Button::Press() {
  if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData& /*e*/) {
  pressed_ = true;
  ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*e*/) {
  pressed_ = false;
  ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*e*/) {
  // Noted here and not in `Press`, so clicks made from code are not recorded.
  if (isActiveAndEnabled() && IsInteractable()) engine().eventSystem().NoteClick(gameObject().name);
  Press();
}

void Button::Awake() {
  if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
  ApplyTint();
}

void Button::OnDisable() {
  // Otherwise a button disabled under a finger could come back still pressed.
  pressed_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTransitionTint(colors.normal);
}

void Button::Update() {
  ApplyTint();
}

void Button::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  // Disabled wins over pressed.
  g->SetTransitionTint(!IsInteractable() ? colors.disabled
                       : *pressed_       ? colors.pressed
                                         : colors.normal);
}

}  // namespace platform
