#include "turning/turning_panel_view.h"

#include "game/game_play_controller.h"
#include "presentation/ui_kit.h"
#include "turning/chisel_button.h"
#include "turning/turning_controller.h"

namespace spindle {

TurningPanel BuildTurningPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                               GamePlayController& flow, TurningController& turning,
                               const std::vector<std::string>& chiselNames) {
  TurningPanel panel;
  panel.root = kit.Layer(canvas, "Turn UI");
  platform::Transform& top = panel.root->transform();
  panel.reset = kit.Button(top, "Reset", "RESET", {{0, 0}, {190, 120}, {300, 130}}, ui::kWood);
  panel.done = kit.Button(top, "Done", "DONE", {{1, 0}, {-190, 120}, {300, 130}}, ui::kGreen);
  panel.done->onClick.AddListener(&flow, &GamePlayController::NextState);
  panel.reset->onClick.AddListener(&flow, &GamePlayController::ResetState);

  const size_t count = chiselNames.size();
  for (size_t i = 0; i < count; ++i) {
    // The first chisel on top, stacked up from above done.
    const float y = 330.0f + 150.0f * static_cast<float>(count - 1 - i);
    platform::Button* button = kit.Button(top, "Chisel " + chiselNames[i], chiselNames[i],
                                          {{1, 0}, {-170, y}, {280, 120}}, ui::kDark);
    auto* selector = button->gameObject().AddComponent<ChiselButton>();
    selector->turning = &turning;
    selector->index = static_cast<int>(i);
    selector->face = button->gameObject().GetComponent<platform::Image>();
    selector->selectedColor = ui::kOrange;
    selector->idleColor = ui::kDark;
    button->onClick.AddListener(selector, &ChiselButton::Clicked);
    panel.chisels.push_back(button);
  }
  panel.root->SetActive(false);
  return panel;
}

}  // namespace spindle
