#pragma once

#include "game/user_data.h"
#include "scenes/game_scene.h"
#include "support/engine_test.h"
#include "support/scripted_ad_client.h"

namespace testing_support {

// The game's own content files, loaded once per test process and never changed: the scenes of
// every test are built from them.
inline const spindle::GameContent& SharedGameContent() {
  std::string error;
  static const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
  if (!content) ADD_FAILURE() << error;
  return *content;
}

// A headless engine carrying the game scene.
class GameTest : public EngineTest {
 protected:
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

  static const spindle::GameContent& Content() { return SharedGameContent(); }

  // Ends this run as the player closing the game would, and starts a new one on the same data.
  void Relaunch() {
    engine->Quit();
    StartEngine();
  }

  spindle::UserData& progress() { return *spindle::UserData::Current(*engine); }

  spindle::GameScene game;
};

}  // namespace testing_support
