#include "scenes/autoplay/level_bot.h"

#include "scenes/autoplay/carve_plan.h"

namespace spindle::autoplay {
namespace {
const char* const kChiselNames[] = {"square", "round"};
}  // namespace

void LevelBot::Pump(platform::Input& input) {
  // What was decided earlier plays out first: a tap takes two frames, a stage's picture one.
  if (script_.finished() && !finished()) Decide();
  script_.Pump(input);
}

void LevelBot::Stage(const std::string& stage) {
  if (options_.onStage) options_.onStage(current_.level, stage);
  script_.Wait(1);  // the frame the picture is taken of shows the stage untouched
}

void LevelBot::Report() {
  results_.push_back(current_);
  if (options_.onLevel) options_.onLevel(current_);
}

bool LevelBot::PlanCarving(std::span<const glm::vec2> profile,
                           const std::vector<std::vector<glm::vec2>>& chiselOutlines,
                           float blankRadius) {
  // The chisel that leaves the least wood outside the target.
  CarvePlan best = PlanBestCarve(profile, chiselOutlines, blankRadius, wantedChisel_);
  if (wantedChisel_ < 0) return false;
  current_.chisel = wantedChisel_ < 2 ? kChiselNames[wantedChisel_] : "chisel";
  current_.plannedUncut = best.uncutArea;
  plannedPath_ = std::move(best.path);
  return true;
}

}  // namespace spindle::autoplay
