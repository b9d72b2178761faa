#pragma once

#include "painting/color_paint_button_group.h"
#include "painting/decal_paint_button_group.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

class GamePlayController;
class Painter;
namespace ui {
class WidgetKit;
}

// The Paint stage's controls, as built.
struct PaintPanel {
  platform::GameObject* root = nullptr;
  // Child 0 of the root: shown in the colour phase.
  platform::GameObject* colorControls = nullptr;
  // Child 1 of the root: shown in the decal phase.
  platform::GameObject* decalControls = nullptr;
  ColorPaintButtonGroup* colorPicker = nullptr;
  DecalPaintButtonGroup* decalPicker = nullptr;
  platform::Button* reset = nullptr;
  platform::Button* done = nullptr;
};

// Builds the Paint stage's controls under `canvas`, hidden: for each phase a hint and a
// scrolling picker that writes into `painter`; reset, which undoes the phase in progress, and
// done, which ends it.
PaintPanel BuildPaintPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                           GamePlayController& flow, Painter& painter);

}  // namespace spindle
