#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "platform/input/input.h"
#include "scenes/replay/level_watch.h"
#include "scenes/replay/replay_log.h"

namespace platform {
class Engine;
}

namespace spindle {

// Records every level played into its own replay file: as the input source of the engine it
// passes on what `inner` feeds (the autoplay player, or nothing when the window feeds the
// input), notes each frame's events, clicks and length, and when the level is evaluated
// prints "piece <hash>" and writes the file whole into `folder`. Each level draws its random
// seed here, so that a replay can draw the same.
class ReplayRecorder : public platform::InputSource {
 public:
  ReplayRecorder(platform::Engine& engine, const GameScene& game, std::string contentVersion,
                 uint32_t seed, std::filesystem::path folder, platform::InputSource* inner);
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;
  ~ReplayRecorder() override;

  void Pump(platform::Input& input) override;

  // The files written so far, in order.
  const std::vector<std::filesystem::path>& written() const { return written_; }

 private:
  void Start();
  void Finish();

  platform::Engine& engine_;
  GameScene game_;
  LevelWatch watch_;
  std::string content_;
  std::mt19937 seeds_;
  std::filesystem::path folder_;
  platform::InputSource* inner_;
  std::optional<ReplayLog> log_;  // the level being recorded
  int32_t frame_ = 0;             // of the level, from 1
  double lastSeconds_ = 0;        // the length of frame_
  std::vector<std::filesystem::path> written_;
};

}  // namespace spindle
