/*
 * Feeds the shared strip with decal images: each pack is listed once, each sprite goes on one
 * button's payload image, and selecting a button gives that sprite's texture to the painter.
 */
#include "painting/decal_paint_button_group.h"

#include "game/user_data.h"
#include "platform/ui/image.h"
#include "shop/assets_data_cache.h"

namespace spindle {
void DecalPaintButtonGroup::AddUnlocked() {
  // The current record is dereferenced unchecked: InitializeStrip loads it before calling this.
  for (const std::string& id : UserData::Current(engine())->unlockedDecalPackIds) {
    if (const DecalPack* pack = AssetsDataCache::Instance(engine())->GetDecalPack(id))
      AddPack(*pack);
  }
}

void DecalPaintButtonGroup::AddPack(const DecalPack& pack) {
  if (!StartListing(pack.id)) return;
  for (const auto& sprite : pack.sprites) AddDecalButton(sprite);
}

void DecalPaintButtonGroup::AddDecalButton(std::shared_ptr<platform::Sprite> sprite) {
  // PlaceButton advances decalCount_, so the next sprite takes the next cell.
  PlaceButton(decalCount_).sprite = std::move(sprite);
}

void DecalPaintButtonGroup::ApplySelection(platform::Button& button) {
  // The painter's colour stays: the decal phase stamps with the decal tint.
  if (painter)
    if (const platform::Image* payload = PayloadOf(button); payload && payload->sprite)
      painter->SetTexture(payload->sprite->texture);
}

}  // namespace spindle
