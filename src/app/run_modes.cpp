#include "app/run_modes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <thread>

#include <unistd.h>

#include "app/autoplay_run.h"

#include "export/piece_exporter.h"
#include "game/player_data.h"
#include "game/user_data.h"
#include "platform/app/data_folder_lock.h"
#include "platform/app/stop_signals.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/files/private_folder.h"
#include "platform/files/read_file.h"
#include "platform/log/log.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_system.h"
#include "platform/services/local_remote_config_client.h"
#include "platform/window/game_loop.h"
#include "platform/window/screenshot_requests.h"
#include "scenes/demo_scene.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/replay/content_version.h"
#include "scenes/replay/replay_player.h"
#include "scenes/replay/replay_recorder.h"
#include "scenes/replay/share_timelapse.h"
#include "scenes/state_machine_scene.h"
#include "scenes/svg_patterns.h"

namespace spindle {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kDefaultHeadlessFrames = 300;
constexpr int kDefaultOffscreenFrames = 180;  // three seconds
constexpr int kTourLevels = 3;                // levels the run without a display plays

platform::ServiceSettings ServiceSettingsFor(const RunOptions& options) {
  platform::ServiceSettings services;
  platform::LoadServiceSettings(
      options.settingsFile.empty() ? options.dataDir / "settings.json" : options.settingsFile,
      services);
  if (options.remoteConfig) services.remoteConfig.file = *options.remoteConfig;
  if (options.adFillRate) services.adverts.fillRate = *options.adFillRate;
  if (options.adLatency) services.adverts.latency = *options.adLatency;
  if (options.adStartDelay) services.adverts.startDelay = *options.adStartDelay;
  if (options.analyticsStatus &&
      !platform::ParseDependencyStatus(*options.analyticsStatus, services.analytics.dependencies))
    platform::Log::Warning("unknown analytics status \"{}\"", *options.analyticsStatus);
  if (options.offline) services.online = false;
  return services;
}

platform::EngineSettings SettingsFor(const RunOptions& options) {
  platform::EngineSettings settings;
  settings.dataPath = options.dataDir;
  settings.services = ServiceSettingsFor(options);
  if (!options.pattern.empty()) settings.preferenceFile.clear();  // practice: kept in memory
  return settings;
}

// Reads the store as it is, beside a running copy too: it takes no lock and changes nothing.
int DumpPrefs(const RunOptions& options) {
  const platform::PreferenceStore store(options.dataDir / platform::EngineSettings{}.preferenceFile,
                                        platform::PreferenceStore::Access::ReadOnly);
  if (store.unreadable()) {
    std::fprintf(stderr, "spindle: the preference store %s cannot be read\n",
                 store.path().string().c_str());
    return 1;
  }
  for (const auto& [key, value] : store.Dump())
    std::printf("%s = %s\n", key.c_str(), value.c_str());
  return 0;
}

// The data folder must be a folder (made when missing). A usage error otherwise: exit 2.
bool CheckDataFolder(const std::filesystem::path& folder, bool create) {
  if (folder.empty()) {
    std::fprintf(stderr, "spindle: --data-dir is empty\n");
    return false;
  }
  if (std::filesystem::exists(folder) && !std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "spindle: the data folder %s is not a folder\n", folder.string().c_str());
    return false;
  }
  std::string error;
  if (create && !platform::MakePrivateFolder(folder, error)) {
    std::fprintf(stderr, "spindle: the data folder cannot be made: %s\n", error.c_str());
    return false;
  }
  return true;
}

// The autoplay player's runs are reproducible unless a seed is given; a player's each draw
// their own.
constexpr uint32_t kAutoplaySeed = 20240917u;

GameSceneOptions SceneOptionsFor(const RunOptions& options) {
  GameSceneOptions scene;
  scene.seed = options.seed;
  if (!scene.seed && options.autoplay) scene.seed = kAutoplaySeed;
  scene.mute = options.mute;
  return scene;
}

GameScene BuildGame(platform::Engine& engine, const RunOptions& options,
                    const GameContent& content) {
  GameScene game = BuildGameScene(engine, content, SceneOptionsFor(options));
  game.exporter->autoFolder = options.exportDir;
  return game;
}

// The screen gets its size first: the camera and the background fit themselves to it.
void SetScreen(platform::Engine& engine, const RunOptions& options) {
  engine.screen().Resize(options.width, options.height);
  engine.screen().safeArea.height -= static_cast<float>(options.notch);
}

// What a run feeds its scene and shows it: the autoplay player when asked; in the game, the
// recorder, which writes each level into the data folder's "replays" and passes the player's
// touches on, and SHARE, which keeps frames of the carve as they are drawn.
struct SceneRun {
  std::unique_ptr<AutoplayRun> autoplay;
  std::unique_ptr<ReplayRecorder> recorder;  // after the player it passes on: it goes first
  platform::Ref<ShareTimelapse> share;
  platform::Ref<PieceExporter> exporter;  // of the game scene
  platform::InputSource* source() const {
    return recorder ? static_cast<platform::InputSource*>(recorder.get()) : autoplay.get();
  }
  // After each frame is drawn, its pixels still readable.
  void AfterDraw() const {
    if (share) share->AfterDraw();
  }
};

// Builds the scene the options ask for, with its autoplay player when `autoplay` (taking a
// picture of each stage into `shots` when given, saved into the data folder), and sets the
// engine's input source.
SceneRun BuildScene(platform::Engine& engine, const RunOptions& options,
                      const GameContent& content, bool autoplay,
                      platform::ScreenshotRequests* shots = nullptr) {
  SetScreen(engine, options);
  SceneRun run;
  if (options.scene == "demo") {
    scenes::BuildDemoScene(engine);
  } else if (options.driver == "state-machine") {
    const StateMachineScene scene = BuildStateMachineScene(engine, content, options.mute);
    if (autoplay)
      run.autoplay =
          std::make_unique<AutoplayRun>(engine, scene, options.levels, shots, options.dataDir);
  } else {
    const GameScene game = BuildGame(engine, options, content);
    if (autoplay)
      run.autoplay =
          std::make_unique<AutoplayRun>(engine, game, options.levels, shots, options.dataDir);
    const std::optional<uint32_t> seed = SceneOptionsFor(options).seed;
    run.recorder = std::make_unique<ReplayRecorder>(
        engine, game, ContentVersion(content), seed ? *seed : std::random_device{}(),
        options.dataDir / "replays", run.autoplay.get());
    run.share = game.share;
    run.exporter = game.exporter;
  }
  engine.SetInputSource(run.source());
  return run;
}

// Whether --export wrote every piece it was given; a line says so when not.
bool ExportsWritten(const platform::Ref<PieceExporter>& exporter) {
  if (!exporter || !exporter->autoExportFailed()) return true;
  std::fprintf(stderr, "spindle: --export: not every piece could be written into %s\n",
               exporter->autoFolder.string().c_str());
  return false;
}

// How a run ends once its engine has quit: when the last save failed the player must know
// their progress is not on disk (exit 1), as when a piece was not exported; a stop by signal is
// an ordinary end.
int Ended(platform::Engine& engine, int code, const SceneRun& run) {
  if (engine.prefs().lastSaveFailed()) {
    std::fprintf(stderr, "spindle: the progress could not be saved in %s\n",
                 engine.prefs().path().string().c_str());
    return 1;
  }
  if (!ExportsWritten(run.exporter)) return 1;
  return platform::StopSignals::Received() ? 0 : code;
}

// Without a display, sound goes to a device only when SDL_AUDIODRIVER names one (the disk
// driver, to record it): otherwise no device is opened and the frames run as fast as they can.
bool SoundDeviceAsked() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && *driver;
}

platform::AudioSystem::Backend OffscreenSound() {
  return SoundDeviceAsked() ? platform::AudioSystem::Backend::Mixer
                            : platform::AudioSystem::Backend::Headless;
}

void ReportProgress(platform::Engine& engine, const RunOptions& options) {
  const UserData* data = UserData::Current(engine);
  if (!data) return;
  platform::Log::Info("ran {} frames; level {} money {}; data in {}", engine.time().frameCount(),
                      data->level, data->money, options.dataDir.string());
}

// The device of a run without a screen: no frame is drawn, but the paint is, on the processor,
// so that the pieces such a run exports carry it.
std::unique_ptr<platform::RenderSystem> HeadlessDevice(platform::Engine& engine) {
  auto device = std::make_unique<platform::RenderSystem>(
      engine, std::make_unique<platform::HeadlessBackend>());
  device->drawing = false;
  return device;
}

// Steps the game scene at a fixed 1/60 s per frame, as fast as the processor allows (at 60 Hz
// when SDL_AUDIODRIVER asks for sound on a device), so that the same input gives the same
// game; then quits as an application quits. With autoplay, the player plays until it is done
// and asks to quit.
int RunHeadless(const RunOptions& options, const GameContent& content) {
  platform::Engine engine(SettingsFor(options));
  platform::StopSignals stopSignals(engine);
  const auto device = HeadlessDevice(engine);
  platform::AudioSystem audio(engine, OffscreenSound());
  const SceneRun run = BuildScene(engine, options, content, options.autoplay);
  AutoplayRun* autoplay = run.autoplay.get();
  const int frames = options.frames >= 0 ? options.frames
                     : autoplay          ? AutoplayRun::FrameLimit(options.levels)
                                         : kDefaultHeadlessFrames;
  // A sound device plays in real time: the frames keep to it, or the effects would be cut.
  const bool realTime = audio.backend() == platform::AudioSystem::Backend::Mixer;
  const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(kFrameSeconds));
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < frames && !engine.application().quitRequested(); ++i) {
    engine.Frame(kFrameSeconds);
    if (!realTime) continue;
    // After a slow frame the game does not race to catch up: it would cut its sounds short.
    next = std::max(next + frameTime, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(next);
  }
  engine.Quit();
  ReportProgress(engine, options);
  return Ended(engine, autoplay ? autoplay->Finish() : 0, run);
}

// What a windowed run keeps for its frames, on the heap: in the browser the frames go on after
// the page's main loop has taken over and this function's stack is gone.
struct WindowedGame {
  explicit WindowedGame(const RunOptions& options)
      : engine(SettingsFor(options)),
        stopSignals(engine),
        audio(engine, platform::AudioSystem::Backend::Mixer) {}
  platform::Engine engine;
  platform::StopSignals stopSignals;
  platform::AudioSystem audio;
  SceneRun scene;
};

int RunInWindow(const RunOptions& options, const GameContent& content) {
  auto run = std::make_unique<WindowedGame>(options);
  platform::Engine& engine = run->engine;
  run->scene = BuildScene(engine, options, content, options.autoplay);
  platform::WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.frames = std::max(options.frames, 0);
  window.screenshotPath = options.screenshot;
  window.afterFrame = [&scene = run->scene] { scene.AfterDraw(); };
#ifdef __EMSCRIPTEN__
  run.release();  // the page's main loop runs the frames from here on: RunWindowed stays there
#endif
  const int code = platform::RunWindowed(engine, window);
  engine.Quit();
  if (!options.screenshot.empty() && code == 0)
    std::printf("screenshot: %s\n", options.screenshot.string().c_str());
  const int played = run->scene.autoplay ? run->scene.autoplay->Finish() : 0;
  return Ended(engine, code != 0 ? code : played, run->scene);
}

// No display and nothing else asked for: a tour. The autoplay player plays a few levels
// off-screen and a screenshot of each stage goes into the data folder, so that a newcomer on a
// machine without a display sees the whole game.
int RunTour(const RunOptions& asked, const GameContent& content, int levels) {
  RunOptions options = asked;
  options.levels = levels;
  platform::Engine engine(SettingsFor(options));
  platform::StopSignals stopSignals(engine);
  platform::AudioSystem audio(engine, OffscreenSound());
  platform::ScreenshotRequests screenshots;
  const SceneRun run = BuildScene(engine, options, content, true, &screenshots);
  platform::OffscreenOptions offscreen;
  offscreen.width = options.width;
  offscreen.height = options.height;
  offscreen.untilQuit = true;
  offscreen.frames = options.frames > 0 ? options.frames : AutoplayRun::FrameLimit(levels);
  offscreen.screenshots = &screenshots;
  offscreen.realTime = audio.backend() == platform::AudioSystem::Backend::Mixer;
  offscreen.afterFrame = [&run] { run.AfterDraw(); };
  const int code = platform::RunOffscreen(engine, offscreen);
  engine.Quit();
  const int played = run.autoplay->Finish();
  return Ended(engine, code != 0 ? code : played, run);
}

// No display: runs a few seconds off-screen and saves the last frame, so that a newcomer on a
// headless machine sees what the game looks like.
int RunWithoutDisplay(const RunOptions& options, const GameContent& content) {
  platform::Engine engine(SettingsFor(options));
  platform::StopSignals stopSignals(engine);
  platform::AudioSystem audio(engine, OffscreenSound());
  const SceneRun run = BuildScene(engine, options, content, false);
  platform::OffscreenOptions offscreen;
  offscreen.width = options.width;
  offscreen.height = options.height;
  offscreen.frames = options.frames > 0 ? options.frames : kDefaultOffscreenFrames;
  offscreen.screenshotPath =
      options.screenshot.empty() ? options.dataDir / "screenshot.png" : options.screenshot;
  offscreen.realTime = audio.backend() == platform::AudioSystem::Backend::Mixer;
  const int code = platform::RunOffscreen(engine, offscreen);
  engine.Quit();
  if (code == 0) std::printf("screenshot: %s\n", offscreen.screenshotPath.string().c_str());
  return Ended(engine, code, run);
}

// The replay file read and checked, or nothing after a one-line message.
std::optional<ReplayLog> ReadReplay(const RunOptions& options, const GameContent& content) {
  std::string error;
  const std::optional<std::string> text =
      platform::ReadPlainFile(options.replay, ReplayLog::kLargestFile, error);
  if (!text) {
    std::fprintf(stderr, "spindle: replay %s\n", error.c_str());
    return std::nullopt;
  }
  auto log = ReplayLog::Read(*text, ContentVersion(content), error);
  if (!log)
    std::fprintf(stderr, "spindle: replay %s: %s; nothing is played\n",
                 options.replay.string().c_str(), error.c_str());
  return log;
}

// Plays a recorded level back on the recorded progress, kept in memory, with the recorded
// frame lengths: headless, in a window, or off-screen. The data folder gives the patterns and
// is not written. Exit 0 with the recorded piece, 2 when the file cannot be played or the
// game went another way.
int RunReplay(const RunOptions& options, const GameContent& content) {
  auto log = ReadReplay(options, content);
  if (!log) return 2;
  platform::EngineSettings settings = SettingsFor(options);
  settings.preferenceFile.clear();
  // The services' files (analytics, the device id) go to a folder of the replay's own, made
  // afresh under a name nobody can plant a link at.
  std::string scratchName =
      (std::filesystem::temp_directory_path() / "spindle-replay-XXXXXX").string();
  if (!::mkdtemp(scratchName.data())) {
    std::fprintf(stderr, "spindle: replay: no scratch folder in %s: %s\n",
                 std::filesystem::temp_directory_path().string().c_str(), std::strerror(errno));
    return 2;
  }
  const std::filesystem::path scratch = scratchName;
  settings.dataPath = scratch;
  int code = 0;
  {
    platform::Engine engine(settings);
    platform::StopSignals stopSignals(engine);
    platform::AudioSystem audio(engine, options.headless || !platform::DisplayAvailable()
                                            ? platform::AudioSystem::Backend::Headless
                                            : platform::AudioSystem::Backend::Mixer);
    // A timelapse is drawn off-screen, a display or not.
    const bool offscreen =
        !options.timelapse.empty() || (!options.headless && !platform::DisplayAvailable());
    const auto device = options.headless && !offscreen ? HeadlessDevice(engine) : nullptr;
    const int width = log->header.screen[0], height = log->header.screen[1];
    const GameScene game = BuildReplayScene(engine, content, *log, SceneOptionsFor(options));
    game.exporter->autoFolder = options.exportDir;
    ReplayPlayer player(engine, game, std::move(*log));
    const int limit = player.frameLimit();
    engine.SetInputSource(&player);
    auto seconds = [&player] { return player.NextFrameSeconds(); };
    if (offscreen) {
      platform::OffscreenOptions run;
      run.width = width;
      run.height = height;
      run.untilQuit = true;
      run.frames = limit;
      run.frameSeconds = seconds;
      if (!options.timelapse.empty()) game.share->KeepFramesOf(run);
      code = platform::RunOffscreen(engine, run);
    } else if (options.headless) {
      for (int i = 0; i < limit && !engine.application().quitRequested(); ++i)
        engine.Frame(seconds());
    } else {
      platform::WindowOptions window;
      window.width = width;
      window.height = height;
      window.frameSeconds = seconds;
      code = platform::RunWindowed(engine, window);
    }
    engine.Quit();
    if (!player.finished() && !platform::StopSignals::Received())
      std::fprintf(stderr, "spindle: replay %s: the level did not end within %d frames\n",
                   options.replay.string().c_str(), limit);
    else if (!player.matched() && player.finished())
      std::fprintf(stderr, "spindle: replay %s went another way: %s\n",
                   options.replay.string().c_str(), player.problem().c_str());
    if (code == 0 && !player.matched() && !platform::StopSignals::Received()) code = 2;
    if (code == 0 && !ExportsWritten(game.exporter)) code = 1;
    if (code == 0 && !options.timelapse.empty()) {
      std::string error;
      if (game.share->Write(options.timelapse, error)) {
        std::printf("timelapse: %s\n", options.timelapse.string().c_str());
      } else {
        std::fprintf(stderr, "spindle: timelapse not written: %s\n", error.c_str());
        code = 1;
      }
    }
  }
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
  return code;
}

// The files a run reads at its start that the player can put something odd in place of: the
// server file (a missing one is only a failed fetch) and the state-machine driver's progress.
bool StartFilesReadable(const RunOptions& options, std::string& error) {
  if (options.remoteConfig && std::filesystem::exists(*options.remoteConfig) &&
      !platform::LocalRemoteConfigClient::ReadServerFile(*options.remoteConfig, error)) {
    error = "--remote-config: " + error;
    return false;
  }
  if (options.driver == "state-machine" && options.replay.empty()) {
    PlayerData progress;
    progress.file = PlayerData::FileBeside(options.dataDir);
    if (!progress.Load(error)) return false;
  }
  return true;
}

}  // namespace

int Run(const RunOptions& asked) {
  if (!CheckDataFolder(asked.dataDir, !asked.dumpPrefs)) return 2;
  if (asked.dumpPrefs) return DumpPrefs(asked);
  // One copy of the game per data folder, for the whole run.
  std::unique_ptr<platform::DataFolderLock> lock;
  std::string lockError;
  switch (platform::DataFolderLock::Acquire(asked.dataDir, lock, lockError)) {
    case platform::DataFolderLock::Outcome::Held:
      break;
    case platform::DataFolderLock::Outcome::InUse:
      std::fprintf(stderr, "spindle: the data folder %s is in use by another copy of the game\n",
                   asked.dataDir.string().c_str());
      return 2;
    case platform::DataFolderLock::Outcome::Failed:
      std::fprintf(stderr, "spindle: the data folder cannot be locked: %s\n", lockError.c_str());
      return 2;
  }
  // A content fault is a set-up error: stop here with one clear line, not later in a level.
  std::string error;
  if (!StartFilesReadable(asked, error)) {
    std::fprintf(stderr, "spindle: %s\n", error.c_str());
    return 2;
  }
  const auto builtIn = LoadGameContent(asked.assetsDir, error);
  if (!builtIn) {
    std::fprintf(stderr, "spindle: content error: %s\n", error.c_str());
    return 2;
  }
  RunOptions options = asked;
  if (!options.exportDir.empty()) {
    if (!platform::MakePrivateFolder(options.exportDir, error)) {
      std::fprintf(stderr, "spindle: --export: cannot make the folder: %s\n", error.c_str());
      return 2;
    }
  }
  auto content = std::make_shared<GameContent>(*builtIn);
  if (!options.pattern.empty()) {
    auto pattern = LoadSvgPattern(options.pattern, content->blank, error);
    if (!pattern) {
      std::fprintf(stderr, "spindle: pattern error: %s\n", error.c_str());
      return 2;
    }
    content->patterns = {std::move(*pattern)};
    options.levels = 1;
  } else {
    std::string names;
    for (auto& pattern : LoadSvgPatternFolder(options.dataDir / "patterns", content->blank)) {
      names += (names.empty() ? "" : ", ") + pattern.name;
      content->patterns.push_back(std::move(pattern));
    }
    if (!names.empty())
      platform::Log::Info("patterns: {} built in, then {}", builtIn->patterns.size(), names);
  }
  if (!options.replay.empty()) return RunReplay(options, *content);
  if (options.headless) return RunHeadless(options, *content);
  if (platform::DisplayAvailable()) return RunInWindow(options, *content);
  platform::Log::Info("no display: running off-screen");
  if (options.autoplay && options.scene == "game")
    return RunTour(options, *content, options.levels);
  // The plain run command: the tour; a screenshot or a frame count asked for: those frames.
  if (options.scene == "game" && options.screenshot.empty() && options.frames < 0)
    return RunTour(options, *content, kTourLevels);
  return RunWithoutDisplay(options, *content);
}

}  // namespace spindle
