#pragma once

#include <deque>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/player_view.h"

namespace spindle::autoplay {

// One pass of the sponge along the whole piece, by finger moves: under the piece's left end,
// up until the sponge throws dust (it touches the wood), then to the right end pressing up
// all the way, dropping under any step the sponge runs into. The sponge follows the finger
// two frames late, so each move is planned from where the moves already sent will bring it.
class SpongeSweep {
 public:
  enum class Progress { Going, Halfway, Done };

  static constexpr float kFreeStep = 0.25f;   // world units per frame, clear of the wood
  static constexpr float kAlongStep = 0.06f;  // along the piece
  static constexpr float kRise = 0.1f;        // up, until it touches
  static constexpr float kPress = 0.015f;     // up, while it touches: keeps it on the wood

  // Plans a pass along the piece shown now, from where the sponge is.
  void Begin(const PlayerView& view);
  // The next frame's touch; Halfway once, when the sponge passes the piece's middle, and Done
  // once the finger has lifted at the far end.
  Progress Step(const PlayerView& view, platform::ScriptedInput& script);

 private:
  enum class Leg { Under, Rise, Along, Done };

  bool Grip(const PlayerView& view, platform::ScriptedInput& script);
  glm::vec2 Pending() const;
  // The sponge has moved on along the piece to `x`: it is not stalled.
  void Headway(float x);

  Leg leg_ = Leg::Done;
  float startX_ = 0, endX_ = 0, middleX_ = 0, belowY_ = 0;
  float targetX_ = 0;      // where the sponge is being led along the piece
  float headwayX_ = 0;     // the furthest it has moved on along the piece
  int stalledFrames_ = 0;  // frames since then that it stood there while led on
  bool halfway_ = false;
  bool gripped_ = false;
  glm::vec2 finger_{0.0f};      // its pixel while gripped
  std::deque<glm::vec2> sent_;  // the latest moves, which the sponge has not made yet
};

}  // namespace spindle::autoplay
