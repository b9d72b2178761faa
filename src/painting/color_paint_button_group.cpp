/*
 * Feeds the shared strip with colours: each palette is listed once, each of its colours tints one
 * button's payload image, and selecting a button copies that tint to the painter.
 */
#include "painting/color_paint_button_group.h"

#include "game/user_data.h"
#include "platform/ui/image.h"
#include "shop/assets_data_cache.h"

namespace spindle {
void ColorPaintButtonGroup::AddUnlocked() {
  for (const std::string& id : UserData::Current(engine())->unlockedColorPaletteIds) {
    // The catalog gives null for an id it lacks, and that id is skipped.
    if (const ColorPalette* palette = AssetsDataCache::Instance(engine())->GetColorPalette(id))
      AddPalette(*palette);
  }
}

void ColorPaintButtonGroup::AddPalette(const ColorPalette& palette) {
  if (!StartListing(palette.id)) return;
  for (const platform::Color& color : palette.colors) AddColorButton(color);
}

void ColorPaintButtonGroup::AddColorButton(platform::Color color) {
  // PlaceButton advances colorCount_ itself.
  PlaceButton(colorCount_).color = color;
}

void ColorPaintButtonGroup::ApplySelection(platform::Button& button) {
  if (painter)
    if (const platform::Image* payload = PayloadOf(button)) painter->SetColor(payload->color);
}

}  // namespace spindle
