#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/advert_closer.h"
#include "scenes/autoplay/carve_hand.h"
#include "scenes/autoplay/carve_plan.h"
#include "scenes/autoplay/level_bot.h"
#include "scenes/autoplay/paint_player.h"
#include "scenes/autoplay/player_view.h"
#include "scenes/autoplay/shop_visit.h"
#include "scenes/autoplay/sponge_sweep.h"

namespace spindle::autoplay {

// A player bot: each frame it looks at what a player sees (PlayerView) and acts only through
// the touches it feeds the engine as its input source: it carves the target with a chisel
// along the target outline, ends each stage with its control, closes every interstitial with
// its CLOSE, answers the rate prompt with "later", presses next on the results (after the last
// level too, so the reward is credited) and then reports that it is done, for the program to
// quit as an application quits. Between levels it visits the shop (ShopVisit) when there is
// something to be had.
class AutoplayPlayer : public LevelBot {
 public:
  AutoplayPlayer(platform::Engine& engine, const GameScene& game, AutoplayOptions options);

  bool finished() const override { return phase_ == Phase::Done || phase_ == Phase::Stuck; }
  bool stuck() const override { return phase_ == Phase::Stuck; }
  int interstitialsClosed() const override { return adverts_.interstitialsClosed(); }
  int spent() const override { return shop_.spent(); }

 private:
  enum class Phase {
    WaitTurn,
    Shop,
    OpenSettings,
    CloseSettings,
    SelectChisel,
    Carve,
    EndTurn,
    WaitSponge,
    Sand,
    EndSponge,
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

  platform::Engine& engine_;
  PlayerView view_;
  PaintPlayer paint_{view_};
  AdvertCloser adverts_;
  ShopVisit shop_;
  int shoppedBefore_ = 0;  // levels played when the shop was last visited

  Phase phase_ = Phase::WaitTurn;
  int phaseFrames_ = 0;  // frames spent in this phase
  int levelsPlayed_ = 0;
  std::string settingsSeen_;  // once, on the first level: what the settings panel showed
  SpongeSweep sweep_;         // sanding
};

}  // namespace spindle::autoplay
