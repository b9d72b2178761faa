#pragma once

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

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
  std::vector<platform::Button*> chisels;  // in the order of TurningController::chisels
};

// Builds the Turn stage's controls under `canvas`, hidden (the stage shows them): reset at the
// bottom left, done at the bottom right, one button per chisel above done, the one in use
// lit. Done ends the stage, reset gives a fresh blank, a chisel button selects its chisel.
// `chiselNames` are the buttons' captions, one per chisel of `turning`.
TurningPanel BuildTurningPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                               GamePlayController& flow, TurningController& turning,
                               const std::vector<std::string>& chiselNames);

}  // namespace spindle
