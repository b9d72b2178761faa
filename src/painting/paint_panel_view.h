#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

class GamePlayController;
namespace ui {
class WidgetKit;
}

// The Paint stage's controls, as built.
struct PaintPanel {
  platform::GameObject* root = nullptr;
  platform::Button* done = nullptr;
};

// Builds the Paint stage's controls under `canvas`, hidden: a hint and done, which ends the
// phase in progress.
PaintPanel BuildPaintPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                           GamePlayController& flow);

}  // namespace spindle
