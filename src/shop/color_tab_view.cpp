#include "shop/color_tab_view.h"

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

void ColorTabview::Start() {
  if (content && !views.empty())
    content->sizeDelta = {
        content->sizeDelta.x,
        views.front()->gameObject().GetComponent<platform::RectTransform>()->sizeDelta.y *
            static_cast<float>(views.size())};
  for (size_t i = 0; i < views.size(); ++i) {
    views[i]->colorPaintButtonGroup = colorPaintButtonGroup;
    const ColorPalette* palette =
        AssetsDataCache::Instance()->GetColorPalette(static_cast<int>(i) + 1);
    if (!palette) {
      platform::Log::Error("the shop has more palette cells than the catalog has palettes");
      views[i]->gameObject().SetActive(false);
      continue;
    }
    views[i]->SetData(*palette);
  }
}

void ColorPaletteView::SetData(const ColorPalette& data) {
  colorPalette_ = data;
  SetUnlocked(Contains(UserData::current->unlockedColorPaletteIds, data.id));
  if (textName) textName->text = data.name;
  if (textCash) textCash->text = "$" + std::to_string(RemoteConfigController::unlockColorCash);
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i] && i < data.colors.size()) images[i]->color = data.colors[i];
}

void ColorPaletteView::SetUnlocked(bool flag) {
  ShowLockedParts(gameObject(), flag);
}

void ColorPaletteView::DoReward() {
  RecordUnlock(UserData::current->unlockedColorPaletteIds, colorPalette_.id);
  if (colorPaintButtonGroup)
    for (const platform::Color& color : colorPalette_.colors)
      colorPaintButtonGroup->AddColorButton(color);
}

void ColorPaletteView::ButtonUnlockCashClicked() {
  const int32_t price = RemoteConfigController::unlockColorCash;
  UserData& data = *UserData::current;
  if (data.money < price) return;
  data.AddMoney(-price);
  DoReward();  // saves the money with the unlock
  if (auto* cash = CashInfoView::Instance()) cash->UpdateCash();
  SetUnlocked(true);
  FirebaseController::Instance()->LogEventUnlock("unlock_color", colorPalette_.id, "cash");
}

void ColorPaletteView::ButtonRewardedAdClicked() {
  platform::Ref<ColorPaletteView> self(this);
  AdvertiseManager::Instance()->ShowRewardedAd(
      [self] {
        FirebaseController::Instance()->LogEventRewardedAd("unlock_color", true);
        if (!self) return;
        self->DoReward();
        self->SetUnlocked(true);
        FirebaseController::Instance()->LogEventUnlock("unlock_color", self->colorPalette_.id,
                                                       "ads");
      },
      [] { FirebaseController::Instance()->LogEventRewardedAd("unlock_color", false); },
      // Closed before the end: no reward, and a failed result like any other.
      [] { FirebaseController::Instance()->LogEventRewardedAd("unlock_color", false); });
}

}  // namespace spindle
