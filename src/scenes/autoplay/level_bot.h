#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/carve_hand.h"

namespace spindle::autoplay {

struct Unlock;  // of the shop (shop_visit.h)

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

// A player bot that plays levels through the touches it feeds the engine, whichever level
// driver runs them; the program asks it how the levels went. Each frame, once the touches
// decided earlier have played out, it decides again.
class LevelBot : public platform::InputSource {
 public:
  explicit LevelBot(AutoplayOptions options) : options_(std::move(options)) {}

  void Pump(platform::Input& input) final;

  virtual bool finished() const = 0;
  virtual bool stuck() const = 0;
  // What it was waiting for when it gave up.
  const std::string& stuckReason() const { return stuckReason_; }
  const std::vector<LevelResult>& results() const { return results_; }
  virtual int interstitialsClosed() const { return 0; }
  virtual int spent() const { return 0; }  // cash paid in the shop

 protected:
  // The next touches into script_, from what the player sees now.
  virtual void Decide() = 0;

  void Tap(glm::vec2 pixel) { script_.Tap(0, pixel); }
  // A moment worth a picture, of the level being played: the next frame shows it untouched.
  void Stage(const std::string& stage);
  // The results of the level being played are in.
  void Report();
  // Chooses, among the chisels' outlines, the one that carves `profile` best, and plans its
  // path; false when none can.
  bool PlanCarving(std::span<const glm::vec2> profile,
                   const std::vector<std::vector<glm::vec2>>& chiselOutlines, float blankRadius);

  AutoplayOptions options_;
  platform::ScriptedInput script_;  // the touches decided, frame by frame
  LevelResult current_;             // the level being played
  std::string stuckReason_;
  CarveHand hand_;
  int wantedChisel_ = 0;                // the chisel planned with
  std::vector<glm::vec2> plannedPath_;  // along the target, for that chisel

 private:
  std::vector<LevelResult> results_;
};

}  // namespace spindle::autoplay
