#include "scenes/autoplay/carve_hand.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "scenes/autoplay/carve_plan.h"

namespace spindle::autoplay {
namespace {

constexpr int kHoldFrames = 4;        // keeping still until the chisel has caught up
constexpr float kScreenMargin = 12;   // pixels a finger keeps from the screen's edges
constexpr float kGripSpacing = 12;    // pixels between the press points considered
constexpr float kDriftLimit = 0.06f;  // world units the chisel may trail the finger by
constexpr float kBelowWood = 0.4f;    // how far under the blank the chisel travels freely
constexpr int kMaxResyncs = 200;      // times the chisel may lose the finger in one carve

}  // namespace

void CarveHand::Begin(const LatheView& view, std::span<const glm::vec2> path,
                      std::span<const glm::vec2> outline, float blankRadius) {
  route_.clear();
  next_ = 0;
  holdFrames_ = 0;
  resync_ = false;
  resyncs_ = 0;
  trouble_.clear();
  if (path.empty() || outline.empty()) return;
  float uMin = outline.front().x, uMax = uMin;
  for (const glm::vec2& p : outline) uMin = std::min(uMin, p.x), uMax = std::max(uMax, p.x);
  // The game keeps the whole blade on the screen: where the path runs on beside the wood past
  // an edge, the blade goes as far as the edge.
  const float left = view.ToWorld({0, 0}).x - uMin;
  const float right = std::max(left, view.ToWorld({view.screenSize().x, 0}).x - uMax);
  auto onScreen = [&](glm::vec2 p) { return glm::vec2(std::clamp(p.x, left, right), p.y); };
  const glm::vec2 at = view.chiselPosition();
  const float below = std::min(at.y, -blankRadius - kBelowWood - OutlineTop(outline));
  const glm::vec2 start = onScreen(path.front());
  route_ = {
      {{at.x, below}, kFreeStep}, {{start.x, below}, kFreeStep}, {start, kFreeStep}, {start, 0}};
  for (const glm::vec2& p : path) route_.push_back({onScreen(p), kCuttingStep});
  expected_ = at;
}

void CarveHand::Release(platform::ScriptedInput& script) {
  if (gripped_) script.Release(0);
  gripped_ = false;
}

CarveHand::Progress CarveHand::Fail(platform::ScriptedInput& script, std::string reason) {
  Release(script);
  trouble_ = std::move(reason);
  return Progress::Stuck;
}

CarveHand::Progress CarveHand::Step(const LatheView& view, platform::ScriptedInput& script) {
  if (route_.empty()) return Fail(script, "nothing planned to carve");
  if (holdFrames_ > 0) {
    if (--holdFrames_ == 0 && resync_) {
      expected_ = view.chiselPosition();
      resync_ = false;
    }
    return Progress::Going;
  }
  if (next_ >= route_.size()) {
    Release(script);
    return Progress::Done;
  }
  if (!gripped_) {
    if (!Grip(view, script)) return Fail(script, "no free place on the screen to press");
    return Progress::Going;
  }
  const float step = route_[next_].step;
  if (step <= 0) {  // a stop: let the chisel arrive, then carry on from where it is seen
    ++next_;
    holdFrames_ = kHoldFrames;
    resync_ = true;
    return Progress::Going;
  }
  // While cutting, the chisel may trail the finger by a frame or two; more means moves were
  // lost (it met the wood sooner than expected): keep still and go on from where it is.
  if (step <= kCuttingStep && glm::length(view.chiselPosition() - expected_) > kDriftLimit) {
    if (++resyncs_ > kMaxResyncs) return Fail(script, "the chisel does not follow the finger");
    holdFrames_ = kHoldFrames;
    resync_ = true;
    return Progress::Going;
  }
  glm::vec2 to = expected_;
  size_t reached = next_;
  float budget = step;
  while (budget > 0 && reached < route_.size() && route_[reached].step == step) {
    const glm::vec2 d = route_[reached].position - to;
    const float length = glm::length(d);
    if (length <= budget) {
      to = route_[reached].position;
      budget -= length;
      ++reached;
    } else {
      to += d * (budget / length);
      budget = 0;
    }
  }
  const glm::vec2 finger = finger_ + (to - expected_) * view.PixelsPerUnit();
  const glm::vec2 size = view.screenSize();
  if (finger.x < kScreenMargin || finger.y < kScreenMargin || finger.x > size.x - kScreenMargin ||
      finger.y > size.y - kScreenMargin) {
    // Near the edge of the screen: lift the finger and put it down again elsewhere.
    Release(script);
    return Progress::Going;
  }
  script.MoveTo(0, finger);
  finger_ = finger;
  expected_ = to;
  next_ = reached;
  return Progress::Going;
}

bool CarveHand::Grip(const LatheView& view, platform::ScriptedInput& script) {
  // The press point from which the finger can follow the route furthest before it nears an
  // edge of the screen, among the points that are on no widget.
  const glm::vec2 ppu = view.PixelsPerUnit();
  const glm::vec2 size = view.screenSize();
  const size_t count = route_.size() - next_;
  std::vector<glm::vec2> lo(count), hi(count);
  glm::vec2 curLo(0.0f), curHi(0.0f);
  for (size_t j = 0; j < count; ++j) {
    const glm::vec2 offset = (route_[next_ + j].position - expected_) * ppu;
    curLo = glm::min(curLo, offset);
    curHi = glm::max(curHi, offset);
    lo[j] = curLo;
    hi[j] = curHi;
  }
  struct Candidate {
    glm::vec2 pixel;
    size_t reach;
  };
  std::vector<Candidate> candidates;
  const float low = kScreenMargin + 1, highX = size.x - kScreenMargin - 1,
              highY = size.y - kScreenMargin - 1;
  for (float y = low; y <= highY; y += kGripSpacing)
    for (float x = low; x <= highX; x += kGripSpacing) {
      const glm::vec2 c(x, y);
      // The prefix bounds only grow, so the points the finger can reach form a prefix.
      const auto fits = [&](size_t j) {
        return c.x + lo[j].x >= low && c.y + lo[j].y >= low && c.x + hi[j].x <= highX &&
               c.y + hi[j].y <= highY;
      };
      size_t a = 0, b = count;  // fits(j) for j < a; fails for j >= b
      while (a < b) {
        const size_t m = (a + b) / 2;
        if (fits(m))
          a = m + 1;
        else
          b = m;
      }
      candidates.push_back({c, a});
    }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.reach > b.reach; });
  for (const Candidate& c : candidates) {
    if (c.reach == 0) break;
    if (!view.FreeAt(c.pixel)) continue;
    script.Press(0, c.pixel);
    finger_ = c.pixel;
    gripped_ = true;
    return true;
  }
  return false;
}

}  // namespace spindle::autoplay
