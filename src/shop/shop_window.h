#pragma once

#include <vector>

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace spindle {

namespace ui {
class WidgetKit;
}
class AssetsDataCache;
class ColorPaintButtonGroup;
class ColorPaletteView;
class DecalPackView;
class DecalPaintButtonGroup;
class ShopView;
class SkinView;
class TurningController;

struct ShopWindow {
  ShopView* view = nullptr;
  platform::Button* close = nullptr;
  std::vector<platform::Button*> tabs;  // woods, colours, decals
  std::vector<SkinView*> skins;
  std::vector<platform::Button*> skinButtons;  // a tap chooses the wood
  std::vector<ColorPaletteView*> palettes;
  std::vector<DecalPackView*> packs;
};

// Builds the shop window under `canvas`, hidden, with a cell for every wood, palette and pack
// of the catalog after the starter ones.
ShopWindow BuildShopWindow(const ui::WidgetKit& kit, platform::Transform& canvas,
                           TurningController& turning, ColorPaintButtonGroup& colors,
                           DecalPaintButtonGroup& decals, const AssetsDataCache& catalog);

}  // namespace spindle
