#include "shop/decal_tab_view.h"

#include "game/user_data.h"
#include "platform/log/log.h"
#include "services/advertise_manager.h"
#include "services/firebase_controller.h"
#include "services/remote_config_controller.h"
#include "shop/assets_data_cache.h"
#include "shop/cash_info_view.h"
#include "shop/locked_parts.h"
#include "shop/unlock_record.h"

namespace spindle {

void DecalTabView::Start() {
  if (content && !views.empty())
    content->sizeDelta = {
        content->sizeDelta.x,
        views.front()->gameObject().GetComponent<platform::RectTransform>()->sizeDelta.y *
            static_cast<float>(views.size())};
  for (size_t i = 0; i < views.size(); ++i) {
    views[i]->decalPaintButtonGroup = decalPaintButtonGroup;
    const DecalPack* pack = AssetsDataCache::Instance()->GetDecalPack(static_cast<int>(i) + 1);
    if (!pack) {
      platform::Log::Error("the shop has more decal pack cells than the catalog has packs");
      views[i]->gameObject().SetActive(false);
      continue;
    }
    views[i]->SetData(*pack);
  }
}

void DecalPackView::SetData(const DecalPack& data) {
  decalPack_ = data;
  SetUnlocked(Contains(UserData::current->unlockedDecalPackIds, data.id));
  if (textName) textName->text = data.name;
  if (textCash) textCash->text = "$" + std::to_string(RemoteConfigController::unlockDecalCash);
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i] && i < data.sprites.size()) images[i]->sprite = data.sprites[i];
}

void DecalPackView::SetUnlocked(bool flag) {
  ShowLockedParts(gameObject(), flag);
}

void DecalPackView::DoReward() {
  RecordUnlock(UserData::current->unlockedDecalPackIds, decalPack_.id);
  if (decalPaintButtonGroup)
    for (const auto& sprite : decalPack_.sprites) decalPaintButtonGroup->AddDecalButton(sprite);
}

void DecalPackView::ButtonUnlockCashClicked() {
  const int32_t price = RemoteConfigController::unlockDecalCash;
  UserData& data = *UserData::current;
  if (data.money < price) return;
  data.AddMoney(-price);
  DoReward();  // saves the money with the unlock
  if (auto* cash = CashInfoView::Instance()) cash->UpdateCash();
  SetUnlocked(true);
  FirebaseController::Instance()->LogEventUnlock("unlock_decal", decalPack_.id, "cash");
}

void DecalPackView::ButtonRewardedAdClicked() {
  platform::Ref<DecalPackView> self(this);
  AdvertiseManager::Instance()->ShowRewardedAd(
      [self] {
        FirebaseController::Instance()->LogEventRewardedAd("unlock_decal", true);
        if (!self) return;
        self->DoReward();
        self->SetUnlocked(true);
        FirebaseController::Instance()->LogEventUnlock("unlock_decal", self->decalPack_.id, "ads");
      },
      [] { FirebaseController::Instance()->LogEventRewardedAd("unlock_decal", false); },
      // Closed before the end: no reward, and a failed result like any other.
      [] { FirebaseController::Instance()->LogEventRewardedAd("unlock_decal", false); });
}

}  // namespace spindle
