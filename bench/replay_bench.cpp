// The timelapse of one level against its replay without drawing, in the same run: first the
// autoplay player carves a level and it is recorded as the program records it; then the
// recording is played back headless (every frame of the game, nothing drawn), and again
// off-screen on GL with every frame drawn, a frame of the carve kept now and then and the
// animated GIF written. Each repetition builds its scene anew, as a run of the program does.
// The timelapse's `vs_replay` counter is its time over the replay's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "game/user_data.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/window/game_loop.h"
#include "real_game.h"
#include "scenes/autoplay/autoplay_player.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"
#include "scenes/replay/content_version.h"
#include "scenes/replay/replay_player.h"
#include "scenes/replay/replay_recorder.h"
#include "scenes/replay/share_timelapse.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

using bench_support::Content;

const std::filesystem::path& Folder() {
  static const auto folder = std::filesystem::temp_directory_path() / "spindle-replay-bench";
  return folder;
}

// An engine on its own fresh data folder, its record in memory, silent.
struct Run {
  explicit Run(const std::string& name) : engine(Settings(name)) {}
  static platform::EngineSettings Settings(const std::string& name) {
    platform::EngineSettings settings;
    settings.dataPath = Folder() / name;
    std::filesystem::remove_all(settings.dataPath);
    settings.preferenceFile.clear();
    return settings;
  }
  platform::Engine engine;
  platform::AudioSystem audio{engine, platform::AudioSystem::Backend::Headless};
};

// The first level, carved by the autoplay player and recorded.
std::optional<spindle::ReplayLog> RecordLevel() {
  Run run("record");
  run.engine.screen().Resize(540, 960);
  spindle::UserData::Load(run.engine, true);
  const spindle::GameScene game = spindle::BuildGameScene(run.engine, Content(), {.seed = 1u});
  spindle::autoplay::AutoplayOptions options;
  spindle::autoplay::AutoplayPlayer player(run.engine, game, options);
  spindle::ReplayRecorder recorder(run.engine, game, spindle::ContentVersion(Content()), 1u,
                                   Folder() / "replays", &player);
  run.engine.SetInputSource(&recorder);
  for (int i = 0; i < 60 * 600 && recorder.written().empty(); ++i) run.engine.Frame(kFrameSeconds);
  if (recorder.written().empty()) return std::nullopt;
  std::ifstream file(recorder.written().front(), std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  std::string error;
  return spindle::ReplayLog::Read(text, spindle::ContentVersion(Content()), error);
}

const spindle::ReplayLog* Recorded() {
  static const std::optional<spindle::ReplayLog> log = RecordLevel();
  return log ? &*log : nullptr;
}

// A fresh engine with the recorded level's scene, the recording's player at its controls.
struct Playback {
  explicit Playback(const std::string& name)
      : run(name),
        game(spindle::BuildReplayScene(run.engine, Content(), *Recorded())),
        player(run.engine, game, *Recorded()) {
    run.engine.SetInputSource(&player);
  }
  Run run;
  const spindle::GameScene game;
  spindle::ReplayPlayer player;
};

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

double replaySeconds = 0;  // the baseline, from the benchmark that runs first

void BM_ReplayWithoutDrawing(benchmark::State& state) {
  if (!Recorded()) return state.SkipWithError("the level was not recorded");
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    Playback replay("replay");
    spindle::ReplayPlayer& player = replay.player;
    for (int i = 0; i < player.frameLimit() && !player.finished(); ++i)
      replay.run.engine.Frame(player.NextFrameSeconds());
    if (!player.matched()) return state.SkipWithError(player.problem().c_str());
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  replaySeconds = total / static_cast<double>(state.iterations());
  state.counters["frames"] = Recorded()->endFrame;
}

void BM_Timelapse(benchmark::State& state) {
  if (!Recorded()) return state.SkipWithError("the level was not recorded");
  const auto gif = Folder() / "timelapse.gif";
  double total = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    Playback replay("timelapse");
    spindle::ReplayPlayer& player = replay.player;
    const spindle::GameScene& game = replay.game;
    platform::OffscreenOptions offscreen;
    offscreen.width = Recorded()->header.screen[0];
    offscreen.height = Recorded()->header.screen[1];
    offscreen.untilQuit = true;
    offscreen.frames = player.frameLimit();
    offscreen.frameSeconds = [&player] { return player.NextFrameSeconds(); };
    game.share->KeepFramesOf(offscreen);
    platform::RunOffscreen(replay.run.engine, offscreen);
    std::string error;
    if (!player.matched()) return state.SkipWithError(player.problem().c_str());
    if (!game.share->Write(gif, error)) return state.SkipWithError(error.c_str());
    const double seconds = Seconds(start);
    state.SetIterationTime(seconds);
    total += seconds;
  }
  state.counters["gif_bytes"] = static_cast<double>(std::filesystem::file_size(gif));
  if (replaySeconds > 0)
    state.counters["vs_replay"] = total / static_cast<double>(state.iterations()) / replaySeconds;
}

BENCHMARK(BM_ReplayWithoutDrawing)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Timelapse)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
