#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/advert_closer.h"
#include "scenes/autoplay/carve_plan.h"
#include "scenes/autoplay/paint_player.h"
#include "scenes/autoplay/player_view.h"
#include "scenes/autoplay/shop_visit.h"
#include "scenes/autoplay/sponge_sweep.h"

namespace spindle::autoplay {

// One level as the player saw it end.
struct LevelResult {
  int level = 0;             // the title's level number while it was carved
  int accuracyPercent = 0;   // what the score's areas give, before a poor carve's random floor
  float overArea = 0;        // cut too deep, in the score's area measure
  float underArea = 0;       // left on
  bool passed = false;       // the panel offered next (a pass) rather than retry
  int reward = 0;            // the panel's cash figure
  std::string chisel;        // the chisel it carved with
  float plannedUncut = 0;    // wood the plan expected to leave outside the target
  std::string paintedColor;  // #RRGGBB of the band it painted
  int decals = 0;            // decals it stamped
  int sandedGroups = 0;      // the sponge's groups it sanded
  int spongeGroups = 0;      // of so many
  std::string settings;      // the switches it saw in the settings panel ("sfx on, music off")
};

struct AutoplayOptions {
  int levels = 1;  // levels to play (each evaluation counts, passed or not)
  // A moment worth a picture: "turn" (carved, before its DONE), "sponge", "paint", "decal",
  // "results", "advert" (a full-screen advert, before its CLOSE), "shop-woods",
  // "shop-colours", "shop-decals" (a page of the shop). The next frame drawn shows it.
  std::function<void(int level, const std::string& stage)> onStage;
  std::function<void(const LevelResult&)> onLevel;  // when the results panel has its figures
  std::function<void(const Unlock&)> onUnlock;      // when the shop shows an unlock done
  // A step that waits longer than this for what it needs ends the run as stuck.
  int patienceFrames = 60 * 60;
};

// A player bot: each frame it looks at what a player sees (PlayerView) and acts only through
// the touches it feeds the engine as its input source: it carves the target with a chisel
// along the target outline, ends each stage with its control, closes every interstitial with
// its CLOSE, answers the rate prompt with "later", presses next on the results (after the last
// level too, so the reward is credited) and then reports that it is done, for the program to
// quit as an application quits. Between levels it visits the shop (ShopVisit) when there is
// something to be had.
class AutoplayPlayer : public platform::InputSource {
 public:
  AutoplayPlayer(platform::Engine& engine, const GameScene& game, AutoplayOptions options);

  void Pump(platform::Input& input) override;

  bool finished() const { return phase_ == Phase::Done || phase_ == Phase::Stuck; }
  bool stuck() const { return phase_ == Phase::Stuck; }
  // What it was waiting for when it gave up.
  const std::string& stuckReason() const { return stuckReason_; }
  const std::vector<LevelResult>& results() const { return results_; }
  int interstitialsClosed() const { return adverts_.interstitialsClosed(); }
  int spent() const { return shop_.spent(); }  // cash paid in the shop

  // The finger's step along the wood per frame: under the chisel's 0.01 limit in contact, so
  // the chisel keeps up with the finger and no move is lost.
  static constexpr float kCuttingStep = 0.009f;
  static constexpr float kFreeStep = 0.5f;  // well under the 1 unit a free chisel may take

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
  // A point the chisel is led to, at a given speed.
  struct Waypoint {
    glm::vec2 position;
    float step;
  };

  static std::string WaitingFor(Phase phase);
  void Decide();
  void Enter(Phase phase);
  void StartCarving();
  void Carve();
  bool Grip();
  void Tap(glm::vec2 pixel);
  void Stage(const std::string& stage);
  void GiveUp(const std::string& reason);

  platform::Engine& engine_;
  PlayerView view_;
  AutoplayOptions options_;
  platform::ScriptedInput script_;  // the touches decided, frame by frame
  PaintPlayer paint_{view_};
  AdvertCloser adverts_;
  ShopVisit shop_;
  int shoppedBefore_ = 0;  // levels played when the shop was last visited

  Phase phase_ = Phase::WaitTurn;
  int phaseFrames_ = 0;  // frames spent in this phase
  int levelsPlayed_ = 0;
  std::string settingsSeen_;  // once, on the first level: what the settings panel showed
  LevelResult current_;
  std::vector<LevelResult> results_;
  std::string stuckReason_;

  // Carving.
  int wantedChisel_ = 0;
  std::vector<Waypoint> plannedRoute_;  // along the target, as planned for the chosen chisel
  std::vector<Waypoint> route_;         // the approach, then the planned route
  size_t next_ = 0;                     // the waypoint the chisel is heading for
  glm::vec2 expected_{0.0f};            // where the chisel is once the finger's moves so far arrive
  bool gripped_ = false;
  glm::vec2 finger_{0.0f};  // the finger's pixel while gripped
  int holdFrames_ = 0;      // frames to keep still before looking where the chisel is
  bool resync_ = false;     // after holding, trust the chisel's seen position
  int resyncs_ = 0;         // times this carve had to wait for the chisel

  SpongeSweep sweep_;  // sanding
};

}  // namespace spindle::autoplay
