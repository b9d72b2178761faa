#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/advert_closer.h"
#include "scenes/autoplay/carve_hand.h"
#include "scenes/autoplay/carve_plan.h"
#include "scenes/autoplay/phased_bot.h"
#include "scenes/autoplay/paint_player.h"
#include "scenes/autoplay/player_view.h"
#include "scenes/autoplay/shop_visit.h"
#include "scenes/autoplay/sponge_sweep.h"

namespace spindle::autoplay {

// Where the bot is in a level.
enum class GamePhase {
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

// A player bot: each frame it looks at what a player sees (PlayerView) and acts only through
// the touches it feeds the engine as its input source: it carves the target with a chisel
// along the target outline, ends each stage with its control, closes every interstitial with
// its CLOSE, answers the rate prompt with "later", presses next on the results (after the last
// level too, so the reward is credited) and then reports that it is done, for the program to
// quit as an application quits. Between levels it visits the shop (ShopVisit) when there is
// something to be had.
class AutoplayPlayer : public PhasedBot<GamePhase> {
 public:
  AutoplayPlayer(platform::Engine& engine, const GameScene& game, AutoplayOptions options);

  int interstitialsClosed() const override { return adverts_.interstitialsClosed(); }
  int spent() const override { return shop_.spent(); }

 private:
  using Phase = GamePhase;

  int LevelShown() const override;
  std::string WaitingFor(Phase phase) const override;
  PaintPlayer& paint() override { return paint_; }
  void Decide() override;
  void StartCarving();
  void BeginCarve();

  platform::Engine& engine_;
  PlayerView view_;
  PaintPlayer paint_{view_};
  AdvertCloser adverts_;
  ShopVisit shop_;
  int shoppedBefore_ = 0;  // levels played when the shop was last visited

  int levelsPlayed_ = 0;
  std::string settingsSeen_;  // once, on the first level: what the settings panel showed
  SpongeSweep sweep_;         // sanding
};

}  // namespace spindle::autoplay
