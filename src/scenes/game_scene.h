#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/game_play_controller.h"
#include "game/serialize_event_handler.h"
#include "game/stroke_history.h"
#include "painting/color_paint_button_group.h"
#include "painting/decal_paint_button_group.h"
#include "painting/painter.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "presentation/audio_manager.h"
#include "presentation/settings_panel_view.h"
#include "sanding/sponge.h"
#include "scenes/game_content.h"
#include "scenes/lathe.h"
#include "shop/shop_window.h"

namespace spindle {

class CarveSound;
class ChiselButtonGroup;
class PieceExporter;
class ShareTimelapse;
class AdvertOverlay;

// What a game scene is made of, for the program, the tests and the autoplay player.
struct GameScene {
  GamePlayController* flow = nullptr;
  SerializeEventHandler* saver = nullptr;
  AudioManager* audio = nullptr;
  CarveSound* carveSound = nullptr;  // the chisel in the wood, heard
  SettingsPanel settings;
  platform::Camera* camera = nullptr;
  Lathe lathe;
  TurningController* turning = nullptr;
  SpongeController* sponge = nullptr;
  Sponge* spongeTool = nullptr;      // the sponge itself
  StrokeHistory* history = nullptr;  // the strokes of the Turn and Sponge stages, for undo
  PaintingController* painting = nullptr;
  EvaluateController* evaluation = nullptr;
  RateView* rateView = nullptr;
  AdvertOverlay* advertOverlay = nullptr;  // the local advert client's full-screen advert
  BackgroundColor* background = nullptr;
  platform::GameObject* buttonShop = nullptr;
  std::vector<PatternContructor*> patterns;
  // The stages' controls.
  platform::Button* turnDone = nullptr;
  platform::Button* turnReset = nullptr;
  platform::Button* turnUndo = nullptr;
  std::vector<platform::Button*> chiselButtons;
  ChiselButtonGroup* chiselGroup = nullptr;
  ShopWindow shop;
  platform::Button* spongeDone = nullptr;
  platform::Button* spongeUndo = nullptr;
  platform::Slider* spongeWidth = nullptr;
  platform::Button* paintDone = nullptr;
  platform::Button* paintReset = nullptr;
  Painter* painter = nullptr;
  ColorPaintButtonGroup* colorPicker = nullptr;
  DecalPaintButtonGroup* decalPicker = nullptr;
  PieceExporter* exporter = nullptr;
  ShareTimelapse* share = nullptr;  // SHARE on the results; the program shows it its frames
};

struct GameSceneOptions {
  // Use only the first patterns of the content (0: all of them).
  int patternLimit = 0;
  // Seeds the scene's random draws (the evaluation's accuracy floor); none: a fresh seed from
  // the system, so that no two runs draw alike.
  std::optional<uint32_t> seed = std::nullopt;
  // Sound effects and music off for this run, whatever the stored switches say (--mute).
  bool mute = false;
};

// Builds the game scene into `engine`'s scene from `content`. Everything is configured while
// the scene's root is inactive, then the root is activated, so each component's Awake sees its
// fields set, as a loaded scene would. The screen should have its final size first: the
// camera and background fit themselves to it when created.
GameScene BuildGameScene(platform::Engine& engine, const GameContent& content,
                         const GameSceneOptions& options = {});

}  // namespace spindle
