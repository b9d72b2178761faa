/*
 * Keeps one registered level manager per engine and, on Load, turns the stored progress into the
 * pattern the level is played against.
 */
#include "game/level_manager.h"

#include "platform/engine.h"
#include "platform/log/log.h"

namespace spindle {

LevelManager* LevelManager::Instance(platform::Engine& engine) {
  platform::Ref<LevelManager>& instance = engine.Extension<platform::Ref<LevelManager>>();
  if (LevelManager* live = instance.get()) return live;
  platform::Scene& scene = engine.scene();
  if (LevelManager* found = scene.FindObjectOfType<LevelManager>()) {
    instance = found;
  } else {
    instance = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
  }
  return instance.get();
}

void LevelManager::Awake() {
  platform::Ref<LevelManager>& instance = engine().Extension<platform::Ref<LevelManager>>();
  if (LevelManager* live = instance.get(); live && live != this) {
    engine().scene().Destroy(&gameObject());
    return;
  }
  instance = this;
}

void LevelManager::Load(bool forceLoading) {
  if (!needToReload && !forceLoading) return;
  needToReload = false;
  // Starts from the defaults, so a field the file lacks does not keep its value from an earlier
  // load.
  playerData_ = PlayerData{};
  playerData_.file = PlayerData::FileOf(engine());
  if (std::string error; !playerData_.Load(error))
    platform::Log::Error("The progress cannot be read: {}", error);
  // The stored level may run past the list: with three patterns, a pass on level 3 stores 4 and
  // the next Load plays level 1 again. An empty list also gives level 1, but no pattern.
  if (playerData_.levelIndex < 1 ||
      static_cast<size_t>(playerData_.levelIndex) > patternShapes.size())
    playerData_.levelIndex = 1;
  PatternShape::Current(engine()) = patternShapes.empty()
                                        ? platform::Ref<PatternShape>()
                                        : patternShapes[playerData_.levelIndex - 1];
}

}  // namespace spindle
