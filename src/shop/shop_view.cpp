/*
 * Shows one page of the shop at a time and fades the window in and out. Show chooses a page from
 * the play stage before it fades in, and Close switches the window off only when its fade has
 * ended. Both go through FadeTo, where fade_ holds the running tween so that a new fade can
 * replace it.
 */
#include "shop/shop_view.h"

#include "game/game_play_controller.h"
#include "platform/engine.h"
#include "services/firebase_controller.h"

namespace spindle {

void ShopView::Start() {
  // The first Show comes before this start: keep the page it chose for the stage.
  const int keep = selectedIndex_ >= 0 ? selectedIndex_ : 0;
  for (auto& page : tabViews)
    if (page) page->gameObject().SetActive(false);
  // With every page off, -1 makes Select open the kept page as a first choice, with nothing to
  // hide.
  selectedIndex_ = -1;
  Select(keep);
}

void ShopView::Select(int index) {
  if (index < 0 || index >= static_cast<int>(tabViews.size())) return;
  if (index != selectedIndex_) {
    if (selectedIndex_ >= 0 && tabViews[selectedIndex_])
      tabViews[selectedIndex_]->gameObject().SetActive(false);
    selectedIndex_ = index;
  }
  platform::GameObject& page = tabViews[index]->gameObject();
  page.SetActive(true);
  const std::string& name = page.name;
  if (textTitle) {
    // The title is the part after the first underscore: "Page_Woods" gives "Woods". A name without
    // one is shown whole.
    const size_t cut = name.find('_');
    textTitle->text = cut == std::string::npos ? name : name.substr(cut + 1);
  }
  for (size_t i = 0; i < buttonImages.size(); ++i)
    if (buttonImages[i])
      buttonImages[i]->color = static_cast<int>(i) == index ? colorSelected : colorUnselected;
}

void ShopView::Show() {
  gameObject().SetActive(true);
  switch (GamePlayController::state(engine())) {
    case GamePlayController::State::Turn:
    case GamePlayController::State::Sponge:
      Select(0);
      break;
    case GamePlayController::State::Paint:
      Select(1);
      break;
    // No stage, no preference: the page selected before stays.
    case GamePlayController::State::None:
      break;
  }
  FadeTo(1, false);
  if (auto* analytics = FirebaseController::Instance(engine())) analytics->LogEventEnterShop();
}

void ShopView::ShowIndex(int index) {
  Select(index);
  Show();
}

void ShopView::Close() {
  FadeTo(0, true);
}

void ShopView::FadeTo(float alpha, bool deactivateAtEnd) {
  if (!canvasGroup) return;
  platform::TweenManager& tweens = engine().tweens();
  // Stops a fade still running, whose end could otherwise switch off a window that has just been
  // reopened.
  tweens.Kill(fade_);
  // No touches during a fade; only a finished fade-in lets them through again.
  canvasGroup->blocksRaycasts = false;
  platform::Ref<ShopView> self(this);
  fade_ = tweens.Fade(*canvasGroup, alpha, kFadeSeconds)
              .OnComplete([self, deactivateAtEnd] {
                if (!self) return;
                if (deactivateAtEnd)
                  self->gameObject().SetActive(false);
                else if (self->canvasGroup)
                  self->canvasGroup->blocksRaycasts = true;
              })
              .id();
}

}  // namespace spindle
