// The CPU time of whole frames of the game loop (physics, the chisel's cuts with their mesh
// rebuilds, the user interface, drawing and sound on the headless backends) while the
// autoplay player carves, against the frames of the same scene at rest on the Turn stage,
// measured in one run. Reports each frame's median and worst milliseconds, the carving
// median over the resting one, the share of a 60 Hz frame's 16.7 ms budget the carving
// frames take, the worst frame of each stage on the way (Turn, Sponge, Paint with the
// results) and the first frame. The player's own thinking (its carve planning above all) is
// not the game's and is left out of every frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/game_play_controller.h"
#include "platform/render/headless_backend.h"
#include "real_game.h"
#include "scenes/autoplay/autoplay_player.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kBudgetMs = 1000.0 / 60.0;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Feeds the engine the player's touches and keeps the CPU time the player spends deciding
// them, which the frame's time leaves out.
class TimedPlayer : public platform::InputSource {
 public:
  explicit TimedPlayer(std::unique_ptr<spindle::autoplay::AutoplayPlayer> player)
      : player_(std::move(player)) {}
  void Pump(platform::Input& input) override {
    const double start = ThreadCpuMs();
    player_->Pump(input);
    thinkingMs_ += ThreadCpuMs() - start;
  }
  double TakeThinkingMs() { return std::exchange(thinkingMs_, 0.0); }

 private:
  std::unique_ptr<spindle::autoplay::AutoplayPlayer> player_;
  double thinkingMs_ = 0;
};

// The game as the program runs it headless, on a fresh data folder and a fresh record (each
// repetition plays the same levels), the autoplay player at the controls (or nobody, for the
// resting frames).
class Game {
 public:
  explicit Game(bool autoplay)
      : game_(std::make_unique<platform::HeadlessBackend>(), 540, 960,
              "spindle-game-loop-bench") {
    if (!autoplay) return;
    spindle::autoplay::AutoplayOptions options;
    options.levels = 1000;
    options.onStage = [this](int, const std::string& stage) {
      if (stage != "turn") return;
      carving_ = false;
      leaving_ = true;
    };
    options.onLevel = [this](const spindle::autoplay::LevelResult& result) {
      if (firstLevel_ == 0) firstLevel_ = result.level;
    };
    player_ = std::make_unique<TimedPlayer>(
        std::make_unique<spindle::autoplay::AutoplayPlayer>(game_.engine(), game_.scene(), options));
    game_.engine().SetInputSource(player_.get());
  }

  platform::Engine& engine() { return game_.engine(); }

  // The frame's CPU time in milliseconds, the player's thinking left out.
  double Frame() {
    const double start = ThreadCpuMs();
    game_.engine().Frame(kFrameSeconds);
    const double ms = ThreadCpuMs() - start - (player_ ? player_->TakeThinkingMs() : 0.0);
    // From the start of a Turn stage until the player has carved and says so; the Turn stage
    // lingers a few frames after that (the tap on DONE, the rate prompt), which are not carving.
    const bool turn = spindle::GamePlayController::state(game_.engine()) ==
                      spindle::GamePlayController::State::Turn;
    if (leaving_ && !turn) leaving_ = false;
    if (player_ && !carving_ && !leaving_ && turn) carving_ = true;
    return ms;
  }
  bool carving() const { return carving_; }
  int firstLevel() const { return firstLevel_; }

 private:
  bench_support::RealGame game_;
  std::unique_ptr<TimedPlayer> player_;
  int firstLevel_ = 0;  // the level of the first results seen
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
  for (auto _ : state) frames.push_back(game.Frame());
  Report(state, frames);
  restingMedianMs = Median(frames);
}

// The worst frame of each stage a level goes through, the stage being the one the frame ends
// on (a stage's first frame is where its one-off costs would show).
struct StageWorst {
  platform::Engine& engine;
  double turn = 0, sponge = 0, paint = 0;  // paint includes the results and the adverts

  void Add(double ms) {
    using State = spindle::GamePlayController::State;
    const State stage = spindle::GamePlayController::state(engine);
    double& worst = stage == State::Turn ? turn : stage == State::Sponge ? sponge : paint;
    worst = std::max(worst, ms);
  }
};

// Frames while the autoplay player carves, level after level. The frames of the other stages
// between two carves run outside the benchmark's timing but are timed for their stage's worst.
void BM_CarvingFrame(benchmark::State& state) {
  Game game(true);
  const double firstMs = game.Frame();
  StageWorst worst{game.engine()};
  std::vector<double> frames;
  for (auto _ : state) {
    if (!game.carving()) {
      state.PauseTiming();
      while (!game.carving()) worst.Add(game.Frame());
      state.ResumeTiming();
    }
    frames.push_back(game.Frame());
    worst.Add(frames.back());
  }
  if (game.firstLevel() != 1) {
    state.SkipWithError("the run did not start from level 1");
    return;
  }
  Report(state, frames);
  if (restingMedianMs > 0) state.counters["vs_resting"] = Median(frames) / restingMedianMs;
  state.counters["first_ms"] = firstMs;
  state.counters["worst_turn_ms"] = worst.turn;
  state.counters["worst_sponge_ms"] = worst.sponge;
  state.counters["worst_paint_ms"] = worst.paint;
}

BENCHMARK(BM_RestingFrame)->Iterations(600)->Unit(benchmark::kMillisecond);
// About four levels' carving (the first four patterns, easiest first).
BENCHMARK(BM_CarvingFrame)->Iterations(6000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
