#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/lathe_view.h"

namespace spindle::autoplay {

// A finger that leads the chisel in hand along a planned carve: from wherever the chisel is,
// down clear of the wood, across beside its left end, up to the height the cut starts at; then
// still, and along the plan at a cutting pace. It watches the chisel and waits for it when it
// falls behind (the wood met sooner than expected), and lifts and presses again elsewhere
// when the finger nears an edge of the screen.
class CarveHand {
 public:
  enum class Progress { Going, Done, Stuck };

  // The finger's step along the wood per frame: under the chisel's 0.01 limit in contact, so
  // the chisel keeps up with the finger and no move is lost.
  static constexpr float kCuttingStep = 0.009f;
  static constexpr float kFreeStep = 0.5f;  // well under the 1 unit a free chisel may take

  // Lays out the route for the chisel in hand now, of `outline` (its local space): `path`
  // (PlanCarve's) runs beside a blank of radius `blankRadius`.
  void Begin(const LatheView& view, std::span<const glm::vec2> path,
             std::span<const glm::vec2> outline, float blankRadius);
  // The next frame's touch into `script`; Done once the finger has lifted at the route's end,
  // Stuck (see trouble) when the chisel will not follow.
  Progress Step(const LatheView& view, platform::ScriptedInput& script);
  // Lifts the finger when it is down.
  void Release(platform::ScriptedInput& script);
  bool fingerDown() const { return gripped_; }
  const std::string& trouble() const { return trouble_; }

 private:
  // A point the chisel is led to, at a given speed (0: a stop).
  struct Waypoint {
    glm::vec2 position;
    float step;
  };

  bool Grip(const LatheView& view, platform::ScriptedInput& script);
  Progress Fail(platform::ScriptedInput& script, std::string reason);

  std::vector<Waypoint> route_;  // the approach, then the planned route
  size_t next_ = 0;              // the waypoint the chisel is heading for
  glm::vec2 expected_{0.0f};     // where the chisel is once the finger's moves so far arrive
  bool gripped_ = false;
  glm::vec2 finger_{0.0f};  // the finger's pixel while gripped
  int holdFrames_ = 0;      // frames to keep still before looking where the chisel is
  bool resync_ = false;     // after holding, trust the chisel's seen position
  int resyncs_ = 0;         // times this carve had to wait for the chisel
  std::string trouble_;
};

}  // namespace spindle::autoplay
