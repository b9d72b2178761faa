#include "app/run_modes.h"

#include <cstdio>

#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "scenes/game_scene.h"

namespace spindle {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 300;

platform::EngineSettings SettingsFor(const RunOptions& options) {
  platform::EngineSettings settings;
  settings.dataPath = options.dataDir;
  return settings;
}

int DumpPrefs(const RunOptions& options) {
  platform::Engine engine(SettingsFor(options));
  for (const auto& [key, value] : engine.prefs().Dump())
    std::printf("%s = %s\n", key.c_str(), value.c_str());
  return 0;
}

// Steps the game at a fixed 1/60 s per frame, as fast as the processor allows, so that the
// same input gives the same game; then quits as an application quits.
int RunHeadless(const RunOptions& options) {
  platform::Engine engine(SettingsFor(options));
  BuildGameScene(engine);
  const int frames = options.frames >= 0 ? options.frames : kDefaultHeadlessFrames;
  for (int i = 0; i < frames && !engine.application().quitRequested(); ++i)
    engine.Frame(kFrameSeconds);
  engine.Quit();
  platform::Log::Info("ran {} frames; level {} money {}; data in {}", engine.time().frameCount(),
                      UserData::current ? UserData::current->level : 0,
                      UserData::current ? UserData::current->money : 0, options.dataDir.string());
  return 0;
}

}  // namespace

int Run(const RunOptions& options) {
  if (options.dumpPrefs) return DumpPrefs(options);
  if (!options.headless) platform::Log::Warning("this build has no window yet: running headless");
  return RunHeadless(options);
}

}  // namespace spindle
