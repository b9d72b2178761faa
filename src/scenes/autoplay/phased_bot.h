#pragma once

#include <string>

#include "platform/log/log.h"
#include "scenes/autoplay/level_bot.h"
#include "scenes/autoplay/paint_player.h"

namespace spindle::autoplay {

// A level bot that walks through the phases of `Phase` (which has WaitTurn, Carve, WaitPaint,
// Done and Stuck), each waiting for what the screen shows next, none longer than the
// player's patience.
template <class Phase>
class PhasedBot : public LevelBot {
 public:
  using LevelBot::LevelBot;

  bool finished() const final { return phase_ == Phase::Done || phase_ == Phase::Stuck; }
  bool stuck() const final { return phase_ == Phase::Stuck; }

 protected:
  // The level the screen shows, and what a phase waits for (for the stuck message).
  virtual int LevelShown() const = 0;
  virtual std::string WaitingFor(Phase phase) const = 0;
  virtual PaintPlayer& paint() = 0;

  // Counts a frame of the phase; false, stuck, once a phase has waited past the patience.
  // Carving takes as long as the target's outline is long and checks its own progress.
  bool Patient() {
    if (++phaseFrames_ <= options_.patienceFrames || phase_ == Phase::Carve) return true;
    GiveUp("waited too long for " + WaitingFor(phase_));
    return false;
  }
  void Enter(Phase phase) {
    phase_ = phase;
    phaseFrames_ = 0;
    if (phase == Phase::WaitPaint) paint().StartStage();
  }
  void GiveUp(const std::string& reason) {
    hand_.Release(script_);
    stuckReason_ = reason;
    platform::Log::Error("autoplay: stuck at level {}: {}", LevelShown(), reason);
    Enter(Phase::Stuck);
  }

  Phase phase_ = Phase::WaitTurn;
  int phaseFrames_ = 0;  // frames spent in this phase
};

}  // namespace spindle::autoplay
