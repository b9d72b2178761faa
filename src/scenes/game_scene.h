#pragma once

#include "game/game_play_controller.h"
#include "game/serialize_event_handler.h"
#include "platform/engine.h"

namespace spindle {

// What a game scene is made of, for the program, the tests and the autoplay player.
struct GameScene {
  GamePlayController* flow = nullptr;
  SerializeEventHandler* saver = nullptr;
  TurningController* turning = nullptr;
  SpongeController* sponge = nullptr;
  PaintingController* painting = nullptr;
  EvaluateController* evaluation = nullptr;
  RateView* rateView = nullptr;
  BackgroundColor* background = nullptr;
  platform::GameObject* buttonShop = nullptr;
  std::vector<PatternContructor*> patterns;
};

struct GameSceneOptions {
  int patternCount = 3;  // target pattern templates, used one per level in a cycle
};

// Builds the game scene into `engine`'s scene. Everything is configured while the scene's
// root is inactive, then the root is activated, so each component's Awake sees its fields set,
// as a loaded scene would.
GameScene BuildGameScene(platform::Engine& engine, const GameSceneOptions& options = {});

}  // namespace spindle
