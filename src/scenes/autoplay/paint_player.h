#pragma once

#include <optional>
#include <string>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "platform/render/color.h"
#include "scenes/autoplay/lathe_view.h"

namespace spindle::autoplay {

// True for a colour the bot paints with: a saturated blue or purple, hues that neither the
// woods, the backgrounds nor the controls use, so its paint can be told apart in a picture.
bool IsMarkerColor(platform::Color color);

// How the bot paints, by touches: in the colour phase it picks a marker colour from the picker
// (not the one of its last level), paints a band around the middle of the spinning piece with
// strokes across it while it turns once; in the decal phase it picks a decal and stamps it
// above and below the band.
class PaintPlayer {
 public:
  explicit PaintPlayer(const LatheView& view) : view_(view) {}

  // A new level's Paint stage begins.
  void StartStage();
  // The next touches of the colour phase into `script`; true once the band is painted (call
  // again after the touches queued have played out).
  bool PaintColors(platform::ScriptedInput& script, int phaseFrames);
  // The next touches of the decal phase into `script`; true once the decals are stamped.
  bool StampDecals(platform::ScriptedInput& script, int phaseFrames);

  // The colour painted this level, as #RRGGBB (empty before one was picked).
  const std::string& paintedColor() const { return paintedHex_; }
  int decalsStamped() const { return decals_; }
  // Set when the picker offered no marker colour, or the piece could not be found.
  const std::string& trouble() const { return trouble_; }

 private:
  enum class Step { PickColor, Paint, PickDecal, Stamp, Done };

  // The piece's axis at its middle, in screen pixels, its radius there in pixels, and the
  // screen direction of its axis (up, or right when it lies flat).
  bool PieceOnScreen(glm::vec2& middle, float& radius, glm::vec2& along) const;

  const LatheView& view_;
  Step step_ = Step::PickColor;
  std::optional<platform::Color> lastColor_;  // last level's, so this one differs
  std::string paintedHex_;
  int decals_ = 0;
  std::string trouble_;
};

}  // namespace spindle::autoplay
