/*
 * Keeps the shop's page of woods in step with the saved user data. Start gives each view its id
 * and lock state, then selects the saved wood again. Select is where a choice takes effect: it
 * saves the id, recolours the buttons and may pass the skin on to the turning stage. The video
 * unlock ends there too.
 */
#include "shop/wood_tab_view.h"

#include <algorithm>
#include <cctype>

#include "game/game_play_controller.h"
#include "game/user_data.h"
#include "shop/unlock_record.h"

namespace spindle {

void SkinView::DeriveId() {
  const std::string& name = gameObject().name;
  const size_t cut = name.find('_');
  // Only the first underscore cuts: Wood_Dark_Oak gives dark_oak, and a name without one is kept
  // whole.
  id = cut == std::string::npos ? name : name.substr(cut + 1);
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
}

void SkinView::SetUnlocked(bool flag) {
  unlocked = flag;
  if (buttonUnlockAds) buttonUnlockAds->gameObject().SetActive(!flag);
}

void WoodTabView::Start() {
  const UserData& data = *UserData::Current(engine());
  for (auto& view : views) {
    view->DeriveId();
    view->SetUnlocked(Contains(data.unlockedSkinIds, view->id));
  }
  // Needs the loop above to have finished, because Select ignores a view that is still locked.
  for (size_t i = 0; i < views.size(); ++i)
    if (views[i]->id == data.currentSkinId) Select(static_cast<int>(i));
}

void WoodTabView::Select(int index) {
  if (index < 0 || index >= static_cast<int>(views.size()) || !views[index]->unlocked) return;
  UserData::Current(engine())->currentSkinId = views[index]->id;
  UserData::Save(engine());
  for (size_t i = 0; i < views.size(); ++i)
    if (views[i]->buttonImageSelect)
      views[i]->buttonImageSelect->color =
          static_cast<int>(i) == index ? colorSelected : colorNormal;
  // In other stages the choice is only saved and shown.
  const auto stage = GamePlayController::state(engine());
  if (turningController &&
      (stage == GamePlayController::State::Turn || stage == GamePlayController::State::Sponge))
    turningController->SetSkin(UserData::Current(engine())->currentSkinId);
}

void WoodTabView::ButtonVideoAdsClicked(int index) {
  if (index < 0 || index >= static_cast<int>(views.size())) return;
  const platform::Ref<WoodTabView> self(this);
  UnlockByVideo(engine(), "unlock_skin", self, [self, cell = views[index], index]() -> std::string {
    if (!cell) return {};
    RecordUnlock(self->engine(), UserData::Current(self->engine())->unlockedSkinIds, cell->id);
    // Must come before Select, which would otherwise refuse the wood as locked.
    cell->SetUnlocked(true);
    self->Select(index);
    return cell->id;
  });
}

}  // namespace spindle
