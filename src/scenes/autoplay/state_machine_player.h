#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/phased_bot.h"
#include "scenes/autoplay/paint_player.h"
#include "scenes/autoplay/state_machine_player_view.h"

namespace spindle::autoplay {

// Where the bot is in a level.
enum class StateMachinePhase {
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

// The player bot of the state-machine driver's scene, by touches only: it carves the target
// with the chisel that fits it best, ends the Turn stage with its DONE, paints a band and
// stamps decals with a DONE after each, reads the results and presses NEXT LEVEL (or TRY
// AGAIN), after the last level too, so that the next level has started when it reports done.
class StateMachinePlayer : public PhasedBot<StateMachinePhase> {
 public:
  StateMachinePlayer(platform::Engine& engine, const StateMachineScene& scene,
                     AutoplayOptions options);


 private:
  using Phase = StateMachinePhase;


  int LevelShown() const override;
  std::string WaitingFor(Phase phase) const override;
  PaintPlayer& paint() override { return paint_; }
  void Decide() override;
  void StartCarving();
  void BeginCarve();

  StateMachinePlayerView view_;
  PaintPlayer paint_{view_};
  int levelsPlayed_ = 0;
};

}  // namespace spindle::autoplay
