#include "painting/paint_panel_view.h"

#include "game/game_play_controller.h"
#include "presentation/ui_kit.h"

namespace spindle {

PaintPanel BuildPaintPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                           GamePlayController& flow) {
  PaintPanel panel;
  panel.root = kit.Layer(canvas, "Paint UI");
  platform::Transform& top = panel.root->transform();
  kit.Label(top, "Hint", "Paint it", {{0.5f, 0}, {0, 330}, {900, 90}}, 56);
  panel.done = kit.Button(top, "Done", "DONE", {{1, 0}, {-190, 120}, {300, 130}}, ui::kGreen);
  panel.done->onClick.AddListener(&flow, &GamePlayController::NextState);
  panel.root->SetActive(false);
  return panel;
}

}  // namespace spindle
