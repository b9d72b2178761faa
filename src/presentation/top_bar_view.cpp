/*
 * Builds the bar's widgets with the kit and attaches the components that drive them. The bar hangs
 * at the top of the canvas, and AvoidSafeArea is given a full-canvas layer to go by and the bar as
 * the thing to move.
 */
#include "presentation/top_bar_view.h"

#include "platform/ui/rect_transform.h"
#include "presentation/avoid_safe_area.h"
#include "presentation/level_title.h"
#include "presentation/ui_kit.h"
#include "shop/cash_info_view.h"

namespace spindle {

platform::GameObject* BuildTopBar(const ui::WidgetKit& kit, platform::Transform& canvas) {
  platform::GameObject* frame = kit.Layer(canvas, "Safe Frame");
  platform::RectTransform* bar = kit.Rect(canvas, "Top Bar", {{0.5f, 1}, {0, -90}, {1080, 180}});
  auto* avoid = bar->gameObject().AddComponent<AvoidSafeArea>();
  avoid->rectTransformCanvas = frame->GetComponent<platform::RectTransform>();
  avoid->rectTransformTarget = bar;
  // Only the position is adjusted, so the bar keeps its 1080 × 180 and the offsets of the widgets
  // in it still hold.
  avoid->updateSize = false;
  avoid->updatePosition = true;
  platform::Transform& top = bar->transform();
  kit.Label(top, "Level", "Level 1", {{0.5f, 0.5f}, {0, 0}, {440, 90}}, 60)
      ->gameObject()
      .AddComponent<LevelTitle>();
  // The figure below shares this chip's anchor and position and is 20 units narrower, which keeps
  // it off the chip's ends.
  kit.Panel(top, "Cash", {{0, 0.5f}, {190, 0}, {300, 100}}, ui::kDark);
  kit.Label(top, "CashInfoView", "$0", {{0, 0.5f}, {190, 0}, {280, 100}}, 52, ui::kCream)
      ->gameObject()
      .AddComponent<CashInfoView>();
  platform::Button* shop =
      kit.Button(top, "ButtonShop", "SHOP", {{1, 0.5f}, {-170, 0}, {260, 100}}, ui::kOrange);
  return &shop->gameObject();
}

}  // namespace spindle
