#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/level_bot.h"
#include "scenes/autoplay/paint_player.h"
#include "scenes/autoplay/state_machine_player_view.h"

namespace spindle::autoplay {

// The player bot of the state-machine driver's scene, by touches only: it carves the target
// with the chisel that fits it best, ends the Turn stage with its DONE, paints a band and
// stamps decals with a DONE after each, reads the results and presses NEXT LEVEL (or TRY
// AGAIN), after the last level too, so that the next level has started when it reports done.
class StateMachinePlayer : public LevelBot {
 public:
  StateMachinePlayer(platform::Engine& engine, const StateMachineScene& scene,
                     AutoplayOptions options);

  bool finished() const override { return phase_ == Phase::Done || phase_ == Phase::Stuck; }
  bool stuck() const override { return phase_ == Phase::Stuck; }

 private:
  enum class Phase {
    WaitTurn,
    SelectChisel,
    Carve,
    WaitPaint,
    WaitDecal,
    WaitResults,
    WaitNextLevel,
    Done,
    Stuck
  };

  static std::string WaitingFor(Phase phase);
  void Decide() override;
  void Enter(Phase phase);
  void StartCarving();
  void BeginCarve();
  void GiveUp(const std::string& reason);

  StateMachinePlayerView view_;
  PaintPlayer paint_{view_};
  Phase phase_ = Phase::WaitTurn;
  int phaseFrames_ = 0;  // frames spent in this phase
  int levelsPlayed_ = 0;
};

}  // namespace spindle::autoplay
