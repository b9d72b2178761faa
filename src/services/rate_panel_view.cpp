/*
 * Assembles the rating panel from kit widgets and connects its two buttons to a RateView on the
 * same object.
 */
#include "services/rate_panel_view.h"

#include "platform/ui/canvas_group.h"
#include "presentation/ui_kit.h"
#include "services/rate_view.h"

namespace spindle {

RateView* BuildRatePanel(const ui::WidgetKit& kit, platform::Transform& canvas) {
  platform::GameObject* panel = kit.Layer(canvas, "RateView");
  platform::Transform& top = panel->transform();
  panel->AddComponent<platform::Image>()->color = {0, 0, 0, 0.45f};
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  // Starts transparent because RateView::Show fades the group up to 1.
  group->alpha = 0;
  kit.Panel(top, "Card", {{0.5f, 0.5f}, {0, 0}, {860, 620}}, ui::kCream);
  kit.Label(top, "Question", "Enjoying Spindle?", {{0.5f, 0.5f}, {0, 170}, {800, 110}}, 72);
  kit.Label(top, "Ask", "Would you rate it in the store?", {{0.5f, 0.5f}, {0, 60}, {800, 80}}, 44,
            ui::kInk, false);
  // Created before the buttons, whose listeners need it.
  auto* view = panel->AddComponent<RateView>();
  view->canvasGroup = group;
  // Centres 190 either side of the middle and widths of 320 leave a gap of 60 between the buttons.
  kit.Button(top, "Yes", "RATE", {{0.5f, 0.5f}, {-190, -150}, {320, 140}}, ui::kGreen)
      ->onClick.AddListener(view, &RateView::ButtonYesClicked);
  kit.Button(top, "No", "LATER", {{0.5f, 0.5f}, {190, -150}, {320, 140}}, ui::kWood)
      ->onClick.AddListener(view, &RateView::ButtonNoClicked);
  // Hidden last, once everything is built; RateView::Show activates it again.
  panel->SetActive(false);
  return view;
}

}  // namespace spindle
