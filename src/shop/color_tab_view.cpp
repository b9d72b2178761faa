/*
 * Fills the shop's palette rows from the catalog and runs both ways of unlocking one. The page
 * gives every row its record at start; a tap on the price or the video button then goes to a
 * shared unlock helper, with DoReward as the grant both ways end in. The row keeps its own copy of
 * the record, so SetData must come before a tap.
 */
#include "shop/color_tab_view.h"

#include "game/user_data.h"
#include "services/remote_config_controller.h"
#include "shop/assets_data_cache.h"
#include "shop/locked_parts.h"
#include "shop/sale_page.h"
#include "shop/unlock_record.h"

namespace spindle {

void ColorTabview::Start() {
  FillSalePage(
      content.get(), views, "palette",
      [this](int i) { return AssetsDataCache::Instance(engine())->GetColorPalette(i); },
      [this](ColorPaletteView& cell, const ColorPalette& palette) {
        cell.colorPaintButtonGroup = colorPaintButtonGroup;
        cell.SetData(palette);
      });
}

void ColorPaletteView::SetData(const ColorPalette& data) {
  colorPalette_ = data;
  SetUnlocked(Contains(UserData::Current(engine())->unlockedColorPaletteIds, data.id));
  if (textName) textName->text = data.name;
  if (textCash)
    textCash->text = "$" + std::to_string(RemoteConfigController::values(engine()).unlockColorCash);
  // Pairs images and colours only as far as both lists reach: with eight images and five colours,
  // images 5 to 7 keep the colour they had.
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i] && i < data.colors.size()) images[i]->color = data.colors[i];
}

void ColorPaletteView::SetUnlocked(bool flag) {
  ShowLockedParts(gameObject(), flag);
}

void ColorPaletteView::DoReward() {
  RecordUnlock(engine(), UserData::Current(engine())->unlockedColorPaletteIds, colorPalette_.id);
  if (colorPaintButtonGroup) colorPaintButtonGroup->AddPalette(colorPalette_);
  SetUnlocked(true);
}

void ColorPaletteView::ButtonUnlockCashClicked() {
  UnlockByCash(engine(), RemoteConfigController::values(engine()).unlockColorCash, kUnlockType,
               colorPalette_.id, buttonCash.get(), [this] { DoReward(); });
}

void ColorPaletteView::ButtonRewardedAdClicked() {
  const platform::Ref<ColorPaletteView> self(this);
  UnlockByVideo(engine(), kUnlockType, self, [self] {
    self->DoReward();
    return self->colorPalette_.id;
  });
}

}  // namespace spindle
