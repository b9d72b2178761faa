/*
 * Fades the rating panel in and out through its CanvasGroup. Both answers end in Close; a yes is
 * saved first and opens the store page afterwards.
 */
#include "services/rate_view.h"

#include "game/user_data.h"
#include "platform/engine.h"

namespace spindle {

void RateView::Show() {
  gameObject().SetActive(true);
  // Turned back on when the fade completes.
  canvasGroup->blocksRaycasts = false;  // nothing on the panel is pressed during the fade
  platform::Ref<platform::CanvasGroup> group = canvasGroup;
  engine().tweens().Fade(*canvasGroup, 1, kFadeSeconds).OnComplete([group] {
    if (group) group->blocksRaycasts = true;
  });
}

void RateView::Close() {
  canvasGroup->blocksRaycasts = false;
  platform::Ref<RateView> self(this);
  engine().tweens().Fade(*canvasGroup, 0, kFadeSeconds).OnComplete([self] {
    if (!self) return;
    self->canvasGroup->blocksRaycasts = true;
    self->gameObject().SetActive(false);
    // Runs after the object is deactivated, so a listener finds the panel already hidden and may
    // show it again.
    if (self->OnClose) self->OnClose();
  });
}

void RateView::ButtonYesClicked() {
  UserData::Current(engine())->rated = true;
  UserData::Save(engine());  // never asked again, however the game ends
  Close();
  engine().application().OpenURL(storePageUrl);
}

void RateView::ButtonNoClicked() {
  Close();
}

}  // namespace spindle
