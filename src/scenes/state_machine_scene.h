#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "evaluation/pattern_shape.h"
#include "game/level_manager.h"
#include "game/play_system.h"
#include "painting/painting_controller.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "scenes/game_content.h"
#include "scenes/lathe.h"
#include "scenes/state_machine_view.h"

namespace spindle {

// The scene of the state-machine driver, for the program, the tests and its autoplay player.
struct StateMachineScene {
  PlaySystem* driver = nullptr;
  LevelManager* levels = nullptr;
  StateMachineView* view = nullptr;
  platform::Camera* camera = nullptr;
  Lathe lathe;
  PaintingController* painting = nullptr;
  std::vector<PatternShape*> patterns;
  // The controls, for a player that taps them.
  platform::Button* turnDone = nullptr;
  platform::Button* turnReset = nullptr;
  std::vector<platform::Button*> chiselButtons;  // square, then round
  std::vector<platform::Button*> colorButtons;
  std::vector<platform::Button*> decalButtons;
  platform::Button* paintDone = nullptr;
  platform::Button* paintReset = nullptr;
  platform::Button* goOn = nullptr;    // next level, or the same one again
  platform::Button* replay = nullptr;  // the level just scored, once more
};

// The target of a level as the threshold accuracy reads it: the profile sampled at 21 points
// over the blank, then zero-radius points beyond both ends of the blank. The accuracy forgives
// up to 10 units of height and the blank is only 2.5 high, so on height alone an uncut blank
// would pass any pattern; the points past the ends (which the wood never reaches, and which
// draw nothing) make the score depend on how much of the profile the carving has shaped: the
// uncut blank scores below 0.15, a carve along the profile well above 0.2.
std::vector<glm::vec2> ThresholdPatternPoints(const std::vector<glm::vec2>& profile,
                                              const BlankSize& blank);

// Builds the scene into `engine`'s scene, one level per pattern of the content; `mute` keeps
// it silent for this run. The screen should have its final size first.
StateMachineScene BuildStateMachineScene(platform::Engine& engine, const GameContent& content,
                                         bool mute = false);

}  // namespace spindle
