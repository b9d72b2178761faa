#pragma once

#include <memory>
#include <vector>

#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace spindle {

class ChiselButtonGroup;
class GamePlayController;
class TurningController;
namespace ui {
class WidgetKit;
}

// The Turn stage's controls, as built.
struct TurningPanel {
  platform::GameObject* root = nullptr;
  platform::Button* done = nullptr;
  platform::Button* reset = nullptr;
  platform::Button* undo = nullptr;
  std::vector<platform::Button*> chisels;  // in the order of TurningController::chisels
  ChiselButtonGroup* chiselGroup = nullptr;
  platform::RectTransform* grabArea = nullptr;  // where the chisel is kept: above the bottom row
};

// Builds the Turn stage's controls under `canvas`, hidden (the stage shows them): reset and
// undo at the bottom left, done at the bottom right, one button per chisel above done, the one
// in use lit, a locked one with a lock badge. Done ends the stage, reset gives a fresh blank,
// undo takes back the last stroke, a chisel button selects its chisel. `chiselIcons` are the buttons' icons, one per chisel of
// `turning`, each named "ico_" and its chisel's id.
TurningPanel BuildTurningPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                               GamePlayController& flow, TurningController& turning,
                               const std::vector<std::shared_ptr<platform::Sprite>>& chiselIcons);

}  // namespace spindle
