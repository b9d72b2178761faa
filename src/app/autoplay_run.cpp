/*
 * Runs the autoplay player as the engine's input source and reports how it did. Each public
 * constructor pairs one kind of scene with its own driver, level printer and way of reading the
 * stored progress; both go through the private constructor and share the options. Pump then drives
 * the player until it is finished and asks the application to quit. Finish comes last, while the
 * engine still exists, because it reads the stored progress through it, and turns the results into
 * a summary and an exit code.
 */
#include "app/autoplay_run.h"

#include <algorithm>
#include <string>

#include "game/player_data.h"
#include "game/user_data.h"
#include "platform/app/stop_signals.h"
#include "platform/engine.h"
#include "platform/window/screenshot_requests.h"
#include "scenes/autoplay/autoplay_player.h"
#include "scenes/autoplay/shop_visit.h"
#include "scenes/autoplay/state_machine_player.h"

namespace spindle {

namespace {

void PrintFlowLevel(const autoplay::LevelResult& r) {
  std::printf(
      "level %d: accuracy %d%% %s reward %d (%s chisel), over %.3f, under %.3f, "
      "sanded %d of %d groups, painted %s, %d decals%s%s\n",
      r.level, r.accuracyPercent, r.passed ? "passed" : "failed", r.reward, r.chisel.c_str(),
      r.overArea, r.underArea, r.sandedGroups, r.spongeGroups, r.paintedColor.c_str(), r.decals,
      r.settings.empty() ? "" : ", settings ", r.settings.c_str());
  // Flushed so that each level shows as soon as it ends, even when stdout is a pipe or a file and
  // so buffered in full.
  std::fflush(stdout);
}

// The state-machine driver has no sanding, and scores by its own accuracy.
void PrintStateMachineLevel(const autoplay::LevelResult& r) {
  std::printf("level %d: accuracy %d%% %s reward %d (%s chisel), painted %s, %d decals\n", r.level,
              r.accuracyPercent, r.passed ? "passed" : "failed", r.reward, r.chisel.c_str(),
              r.paintedColor.c_str(), r.decals);
  std::fflush(stdout);
}

std::string Standing(int level, int money) {
  return "now level " + std::to_string(level) + " with money " + std::to_string(money);
}

}  // namespace

// Leaves player_ and standing_ empty: a public constructor must fill both, since Pump and Finish
// use them unchecked. It runs first, so levels_ is set by the time Options reads it.
AutoplayRun::AutoplayRun(platform::Engine& engine, int levels,
                         platform::ScreenshotRequests* screenshots,
                         std::filesystem::path shotFolder)
    : engine_(engine),
      levels_(levels),
      screenshots_(screenshots),
      shotFolder_(std::move(shotFolder)) {}

AutoplayRun::AutoplayRun(platform::Engine& engine, const GameScene& game, int levels,
                         platform::ScreenshotRequests* screenshots,
                         std::filesystem::path shotFolder)
    : AutoplayRun(engine, levels, screenshots, std::move(shotFolder)) {
  autoplay::AutoplayOptions options = Options(PrintFlowLevel);
  options.onUnlock = [](const autoplay::Unlock& u) {
    if (u.skin)
      std::printf("unlocked skin %s by video\n", u.id.c_str());
    else
      std::printf("unlocked %s for $%d\n", u.id.c_str(), u.price);
    std::fflush(stdout);
  };
  player_ = std::make_unique<autoplay::AutoplayPlayer>(engine, game, std::move(options));
  // Read when Finish calls it, not now, so it gives the progress after the last level. With no
  // user data it is empty and the summary ends without it.
  standing_ = [&engine] {
    const UserData* data = UserData::Current(engine);
    return data ? Standing(data->level, data->money) : std::string();
  };
}

AutoplayRun::AutoplayRun(platform::Engine& engine, const StateMachineScene& scene, int levels,
                         platform::ScreenshotRequests* screenshots,
                         std::filesystem::path shotFolder)
    : AutoplayRun(engine, levels, screenshots, std::move(shotFolder)) {
  player_ = std::make_unique<autoplay::StateMachinePlayer>(engine, scene,
                                                           Options(PrintStateMachineLevel));
  // What the driver's progress file holds.
  standing_ = [&engine] {
    PlayerData stored;
    stored.file = PlayerData::FileOf(engine);
    if (!std::filesystem::exists(stored.file)) return std::string();
    std::string error;
    stored.Load(error);
    return Standing(stored.levelIndex, stored.moneyScore);
  };
}

// The stage callback holds this, so the run must stay at one address while the player can call it.
// onUnlock is left empty for the constructor that wants it.
autoplay::AutoplayOptions AutoplayRun::Options(void (*print)(const autoplay::LevelResult&)) {
  return {.levels = levels_,
          .onStage =
              [this](int level, const std::string& stage) {
                if (!screenshots_) return;
                screenshots_->SaveNextFrame(
                    shotFolder_ / ("level" + std::to_string(level) + "-" + stage + ".png"));
              },
          .onLevel = print,
          .onUnlock = {}};
}

void AutoplayRun::Pump(platform::Input& input) {
  player_->Pump(input);
  if (player_->finished()) engine_.application().Quit();
}

int AutoplayRun::FrameLimit(int levels) {
  // At 60 frames a second this is 14,400 frames a level; zero or fewer levels count as one. The
  // largest count the command line takes, 100,000, gives 1,440,000,000, which still fits a 32-bit
  // int.
  return 60 * 60 * 4 * std::max(levels, 1);  // four minutes of game time a level
}

int AutoplayRun::Finish() {
  const auto& results = player_->results();
  int passed = 0, rewards = 0, lowest = 100, sum = 0;
  for (const autoplay::LevelResult& r : results) {
    passed += r.passed ? 1 : 0;
    rewards += r.reward;
    lowest = std::min(lowest, r.accuracyPercent);
    sum += r.accuracyPercent;
  }
  // Without results the starting 100 would read as a perfect score.
  if (results.empty()) lowest = 0;
  // Whole-number division drops the fraction: 85 and 90 give 87.
  const int mean = results.empty() ? 0 : sum / static_cast<int>(results.size());
  std::printf(
      "autoplay: %zu of %d levels played, %d passed, accuracy lowest %d%% mean %d%%, "
      "rewards %d, interstitials %d, spent %d",
      results.size(), levels_, passed, lowest, mean, rewards, player_->interstitialsClosed(),
      player_->spent());
  if (const std::string standing = standing_(); !standing.empty())
    std::printf(", %s", standing.c_str());
  std::printf("\n");
  if (screenshots_) {
    for (const auto& path : screenshots_->saved()) std::printf("screenshot: %s\n", path.c_str());
    for (const auto& path : screenshots_->failed())
      std::fprintf(stderr, "spindle: screenshot not saved: %s\n", path.c_str());
  }
  if (player_->stuck())
    std::fprintf(stderr, "spindle: autoplay stuck: %s\n", player_->stuckReason().c_str());
  const bool complete =
      player_->finished() && !player_->stuck() && static_cast<int>(results.size()) >= levels_;
  // A signal changes only the message: an incomplete run still returns 1, and a run that had
  // played all its levels still returns 0. A stuck player has been reported above, so it is not
  // also said to have run out of frames.
  if (!complete && platform::StopSignals::Received())
    std::printf("autoplay: stopped by a signal\n");
  else if (!complete && !player_->stuck())
    std::fprintf(stderr, "spindle: autoplay ran out of frames\n");
  return complete ? 0 : 1;
}

}  // namespace spindle
