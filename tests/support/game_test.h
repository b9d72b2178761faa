#pragma once

#include "evaluation/pattern_shape.h"
#include "game/game_play_controller.h"
#include "game/gui_event_dispatcher.h"
#include "game/player_data.h"
#include "game/user_data.h"
#include "scenes/game_scene.h"
#include "services/remote_config_controller.h"
#include "support/engine_test.h"
#include "support/scripted_ad_client.h"

namespace testing_support {

// Process-wide game state goes back to how a fresh run starts.
inline void ResetGameStatics() {
  spindle::GamePlayController::state = spindle::GamePlayController::State::None;
  spindle::GamePlayController::timeStart = 0;
  spindle::RemoteConfigController::ResetStatics();
  spindle::GUIEventDispatcher::Instance().ClearEvent();
  spindle::PatternShape::Current = nullptr;
  spindle::PlayerData::SetFilePath({});
}

// A headless engine carrying the game scene.
class GameTest : public EngineTest {
 protected:
  GameTest() { ResetGameStatics(); }
  ~GameTest() override { ResetGameStatics(); }

  // Stores a progress record as an earlier run would have left it.
  void StoreProgress(const std::string& json) {
    engine->prefs().SetString(spindle::UserData::kPreferenceKey, json);
    engine->prefs().Save();
  }

  // Plugs a scripted advert client in place of the local one (before StartGame).
  ScriptedAdClient* UseScriptedAds() {
    auto client = std::make_unique<ScriptedAdClient>(engine->time());
    ScriptedAdClient* raw = client.get();
    engine->services().SetAdClient(std::move(client));
    return raw;
  }

  // Builds the scene and runs its first frame (the scene start plays the stored level).
  void StartGame(spindle::GameSceneOptions options = {}) { StartGame(Content(), options); }
  void StartGame(const spindle::GameContent& content, spindle::GameSceneOptions options = {}) {
    game = spindle::BuildGameScene(*engine, content, options);
    Frames(1);
  }

  // The game's own content files, loaded once per test process.
  static const spindle::GameContent& Content() {
    std::string error;
    static const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
    if (!content) ADD_FAILURE() << error;
    return *content;
  }

  // Ends this run as the player closing the game would, and starts a new one on the same data.
  void Relaunch() {
    engine->Quit();
    ResetGameStatics();
    StartEngine();
  }

  spindle::UserData& progress() { return *spindle::UserData::Current(*engine); }

  spindle::GameScene game;
};

}  // namespace testing_support
