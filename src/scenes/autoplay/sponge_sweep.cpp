#include "scenes/autoplay/sponge_sweep.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace spindle::autoplay {
namespace {

constexpr size_t kLagFrames = 2;    // a move shows in the sponge's place two frames later
constexpr float kOverhang = 0.2f;   // of the sponge's width, past each end of the piece
constexpr float kLead = 0.15f;      // how far the route may run ahead of the sponge
constexpr int kStallFrames = 4;     // frames stalled, more than the lag: a step is in its way
constexpr float kHeadway = 0.005f;  // along, past the furthest so far, that counts as moving on
constexpr float kDrop = 0.08f;      // down per frame, to get under such a step
constexpr float kMargin = 12;       // pixels a finger keeps from the screen's edges

glm::vec2 Limit(glm::vec2 v, float length) {
  const float l = glm::length(v);
  return l > length ? v * (length / l) : v;
}

}  // namespace

void SpongeSweep::Begin(const PlayerView& view) {
  const glm::vec2 span = view.pieceSpan();
  const float w = view.spongeWidth();
  // Its ends overhang the piece's ends a little, so the end corners are under it too.
  startX_ = span.x + (0.5f - kOverhang) * w;
  endX_ = span.y - (0.5f - kOverhang) * w;
  middleX_ = (startX_ + endX_) * 0.5f;
  belowY_ = view.spongePosition().y;
  targetX_ = startX_;
  halfway_ = false;
  gripped_ = false;
  sent_.clear();
  leg_ = Leg::Under;
}

void SpongeSweep::Headway(float x) {
  headwayX_ = x;
  stalledFrames_ = 0;
}

glm::vec2 SpongeSweep::Pending() const {
  glm::vec2 sum(0.0f);
  for (const glm::vec2& m : sent_) sum += m;
  return sum;
}

SpongeSweep::Progress SpongeSweep::Step(const PlayerView& view, platform::ScriptedInput& script) {
  if (leg_ == Leg::Done) return Progress::Done;
  if (!gripped_) {
    if (!Grip(view, script)) script.Wait(1);  // covered everywhere: look again next frame
    sent_.clear();
    Headway(view.spongePosition().x);  // it stands still while the finger comes down
    return Progress::Going;
  }
  const glm::vec2 at = view.spongePosition();
  const glm::vec2 soon = at + Pending();
  glm::vec2 move(0.0f);
  switch (leg_) {
    case Leg::Under:
      move = Limit(glm::vec2(startX_, belowY_) - soon, kFreeStep);
      if (glm::length(glm::vec2(startX_, belowY_) - at) < 0.02f) leg_ = Leg::Rise;
      break;
    case Leg::Rise:
      move = {0, kRise};
      if (view.spongeTouching()) {
        leg_ = Leg::Along;
        Headway(at.x);
      }
      break;
    case Leg::Along:
      if (targetX_ - at.x < kLead) targetX_ = std::min(targetX_ + kAlongStep, endX_);
      move.x = std::clamp(targetX_ - soon.x, -kAlongStep, 2 * kAlongStep);
      // The route waits for the sponge, so a step it runs into shows as the sponge standing
      // at its furthest while led on (a frame knocked back off the step's face counts neither
      // way; coming back to the route's start is no stall). Pressing up keeps it against the
      // face, so it drops until it is under the step and moves on, then presses up again.
      if (at.x > headwayX_ + kHeadway)
        Headway(at.x);
      else if (targetX_ > at.x && at.x > headwayX_ - kHeadway)
        ++stalledFrames_;
      if (stalledFrames_ >= kStallFrames)
        move.y = -kDrop;
      else
        move.y = view.spongeTouching() ? kPress : kRise;
      if (at.x >= endX_ - 0.01f) {
        script.Release(0);
        gripped_ = false;
        leg_ = Leg::Done;
        return Progress::Done;
      }
      break;
    case Leg::Done:
      break;
  }
  const glm::vec2 finger = finger_ + move * view.PixelsPerUnit();
  const glm::vec2 size = view.screenSize();
  if (finger.x < kMargin || finger.y < kMargin || finger.x > size.x - kMargin ||
      finger.y > size.y - kMargin) {
    // Near the edge of the screen: lift the finger and put it down again elsewhere.
    script.Release(0);
    gripped_ = false;
    return Progress::Going;
  }
  script.MoveTo(0, finger);
  finger_ = finger;
  sent_.push_back(move);
  if (sent_.size() > kLagFrames) sent_.pop_front();
  if (leg_ == Leg::Along && !halfway_ && at.x >= middleX_) {
    halfway_ = true;
    return Progress::Halfway;
  }
  return Progress::Going;
}

bool SpongeSweep::Grip(const PlayerView& view, platform::ScriptedInput& script) {
  // Far enough from the left edge for what is left of the way there, and from the right for
  // the rest of the way along; low on the screen, as the way goes up.
  const glm::vec2 ppu = view.PixelsPerUnit();
  const glm::vec2 size = view.screenSize();
  const float x = view.spongePosition().x;
  const float left = std::max(0.0f, x - startX_) * ppu.x;
  const float right = std::max(0.0f, endX_ - std::min(x, startX_)) * ppu.x;
  const float px =
      std::min(std::max(kMargin + left + 8, std::min(size.x * 0.5f, size.x - kMargin - right - 8)),
               size.x - kMargin - 1);
  for (float py = size.y * 0.25f; py < size.y - kMargin; py += 12) {
    const glm::vec2 pixel(px, py);
    if (!view.FreeAt(pixel)) continue;
    script.Press(0, pixel);
    finger_ = pixel;
    gripped_ = true;
    return true;
  }
  return false;
}

}  // namespace spindle::autoplay
