// The CPU time of whole frames of the game loop (physics, the chisel's cuts with their mesh
// rebuilds, the user interface, drawing and sound on the headless backends) while the
// autoplay player carves, against the frames of the same scene at rest on the Turn stage,
// measured in one run. Reports each frame's median and worst milliseconds, the carving
// median over the resting one, and the share of a 60 Hz frame's 16.7 ms budget the carving
// frames take.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_system.h"
#include "scenes/autoplay/autoplay_player.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kBudgetMs = 1000.0 / 60.0;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

const spindle::GameContent& Content() {
  std::string error;
  static const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
  if (!content) std::abort();
  return *content;
}

// The game as the program runs it headless, on a fresh data folder, the autoplay player at
// the controls (or nobody, for the resting frames).
class Game {
 public:
  explicit Game(bool autoplay) : engine_(Settings()) {
    engine_.screen().Resize(540, 960);
    scene_ = spindle::BuildGameScene(engine_, Content());
    if (!autoplay) return;
    spindle::autoplay::AutoplayOptions options;
    options.levels = 1000;
    options.onStage = [this](int, const std::string& stage) {
      if (stage != "turn") return;
      carving_ = false;
      leaving_ = true;
    };
    player_ = std::make_unique<spindle::autoplay::AutoplayPlayer>(engine_, scene_, options);
    engine_.SetInputSource(player_.get());
  }
  ~Game() { std::filesystem::remove_all(data_); }

  void Frame() {
    engine_.Frame(kFrameSeconds);
    // From the start of a Turn stage until the player has carved and says so; the Turn stage
    // lingers a few frames after that (the tap on DONE, the rate prompt), which are not carving.
    const bool turn =
        spindle::GamePlayController::state == spindle::GamePlayController::State::Turn;
    if (leaving_ && !turn) leaving_ = false;
    if (player_ && !carving_ && !leaving_ && turn) carving_ = true;
  }
  bool carving() const { return carving_; }

 private:
  platform::EngineSettings Settings() {
    data_ = std::filesystem::temp_directory_path() / "spindle-game-loop-bench";
    std::filesystem::remove_all(data_);
    platform::EngineSettings settings;
    settings.dataPath = data_;
    settings.preferenceFile.clear();
    return settings;
  }

  std::filesystem::path data_;
  platform::Engine engine_;
  platform::AudioSystem audio_{engine_, platform::AudioSystem::Backend::Headless};
  platform::RenderSystem renderer_{engine_, std::make_unique<platform::HeadlessBackend>()};
  spindle::GameScene scene_;
  std::unique_ptr<spindle::autoplay::AutoplayPlayer> player_;
  bool carving_ = false;
  bool leaving_ = false;  // carved; waiting for the Turn stage to end
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double restingMedianMs = 0;  // the baseline, from the benchmark that runs first

void Report(benchmark::State& state, const std::vector<double>& frames) {
  const double median = Median(frames);
  state.counters["median_ms"] = median;
  state.counters["worst_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  state.counters["budget_share"] = median / kBudgetMs;
}

// The Turn stage at rest: the lathe spinning, the guides and the controls, nobody touching.
void BM_RestingFrame(benchmark::State& state) {
  Game game(false);
  for (int i = 0; i < 30; ++i) game.Frame();  // past the scene's start
  std::vector<double> frames;
  for (auto _ : state) {
    const double start = ThreadCpuMs();
    game.Frame();
    frames.push_back(ThreadCpuMs() - start);
  }
  Report(state, frames);
  restingMedianMs = Median(frames);
}

// Frames while the autoplay player carves, level after level; the frames of the other stages
// between two carves run untimed.
void BM_CarvingFrame(benchmark::State& state) {
  Game game(true);
  std::vector<double> frames;
  for (auto _ : state) {
    if (!game.carving()) {
      state.PauseTiming();
      while (!game.carving()) game.Frame();
      state.ResumeTiming();
    }
    const double start = ThreadCpuMs();
    game.Frame();
    frames.push_back(ThreadCpuMs() - start);
  }
  Report(state, frames);
  if (restingMedianMs > 0) state.counters["vs_resting"] = Median(frames) / restingMedianMs;
}

BENCHMARK(BM_RestingFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
// About four levels' carving (the first four patterns, easiest first).
BENCHMARK(BM_CarvingFrame)->Iterations(6000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
