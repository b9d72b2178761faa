/*
 * Fills the shop's decal pack rows from the catalog and handles buying a pack with cash or a
 * video. The page passes the picker's button group on to the rows, since a granted pack has to
 * appear there at once as well as in the player's record. Start reads the catalog and the player's
 * data without null tests, so both must exist before the page starts.
 */
#include "shop/decal_tab_view.h"

#include "game/user_data.h"
#include "services/remote_config_controller.h"
#include "shop/assets_data_cache.h"
#include "shop/locked_parts.h"
#include "shop/sale_page.h"
#include "shop/unlock_record.h"

namespace spindle {

void DecalTabView::Start() {
  FillSalePage(
      content.get(), views, "decal pack",
      [this](int i) { return AssetsDataCache::Instance(engine())->GetDecalPack(i); },
      [this](DecalPackView& cell, const DecalPack& pack) {
        cell.decalPaintButtonGroup = decalPaintButtonGroup;
        cell.SetData(pack);
      });
}

void DecalPackView::SetData(const DecalPack& data) {
  decalPack_ = data;
  SetUnlocked(Contains(UserData::Current(engine())->unlockedDecalPackIds, data.id));
  if (textName) textName->text = data.name;
  if (textCash)
    textCash->text = "$" + std::to_string(RemoteConfigController::values(engine()).unlockDecalCash);
  // A row of four images given a pack of six sprites shows sprites 0 to 3; the picker still gets
  // the whole pack from DoReward.
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i] && i < data.sprites.size()) images[i]->sprite = data.sprites[i];
}

void DecalPackView::SetUnlocked(bool flag) {
  ShowLockedParts(gameObject(), flag);
}

void DecalPackView::DoReward() {
  RecordUnlock(engine(), UserData::Current(engine())->unlockedDecalPackIds, decalPack_.id);
  if (decalPaintButtonGroup) decalPaintButtonGroup->AddPack(decalPack_);
  SetUnlocked(true);
}

void DecalPackView::ButtonUnlockCashClicked() {
  UnlockByCash(engine(), RemoteConfigController::values(engine()).unlockDecalCash, kUnlockType,
               decalPack_.id, buttonCash.get(), [this] { DoReward(); });
}

void DecalPackView::ButtonRewardedAdClicked() {
  const platform::Ref<DecalPackView> self(this);
  UnlockByVideo(engine(), kUnlockType, self, [self] {
    self->DoReward();
    return self->decalPack_.id;
  });
}

}  // namespace spindle
