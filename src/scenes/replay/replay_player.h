#pragma once

#include <cstddef>
#include <string>

#include "platform/input/input.h"
#include "scenes/replay/level_watch.h"
#include "scenes/replay/replay_log.h"

namespace platform {
class Engine;
}

namespace spindle {

// Plays a recorded level back as the engine's input source. The game scene must start on the
// recorded progress (so its first level is the recorded one); the player then puts the
// scene's chisel, sponge width, random seed and physics phase as they were, feeds each
// frame's events at its frame, checks that the same buttons are clicked, and when the level
// is evaluated prints "piece <hash>" and asks the application to quit. The frames must run
// with the lengths NextFrameSeconds gives.
class ReplayPlayer : public platform::InputSource {
 public:
  ReplayPlayer(platform::Engine& engine, const GameScene& game, ReplayLog log);
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;
  ~ReplayPlayer() override;

  // The length of the frame about to run.
  double NextFrameSeconds() const;
  void Pump(platform::Input& input) override;

  bool finished() const { return finished_; }
  // Finished with the recorded piece; otherwise `problem` says where the replay went astray.
  bool matched() const { return finished_ && problem_.empty(); }
  const std::string& problem() const { return problem_; }
  const std::string& piece() const { return piece_; }
  int frame() const { return frame_; }  // of the level, from 1
  // Frames enough to start the level and end it.
  int frameLimit() const { return log_.endFrame + 600; }

 private:
  const ReplayLog::Frame* At(int frame) const;
  void Begin();
  void End(std::string problem);

  platform::Engine& engine_;
  GameScene game_;
  LevelWatch watch_;
  ReplayLog log_;
  bool started_ = false;
  bool finished_ = false;
  int frame_ = 0;
  size_t next_ = 0;  // the first of log_.frames not yet played
  std::string piece_;
  std::string problem_;
};

// The game scene a recorded level plays back in, built into `engine`, whose preference store
// should be kept in memory: the recorded progress stored, the screen at the recorded size and
// the recorded seed (`options` gives the rest).
GameScene BuildReplayScene(platform::Engine& engine, const GameContent& content,
                           const ReplayLog& log, GameSceneOptions options = {});

}  // namespace spindle
