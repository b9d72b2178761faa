#include "scenes/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "evaluation/evaluate_controller.h"
#include "evaluation/evaluating_panel.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/ui/text.h"

namespace spindle::autoplay {
namespace {

constexpr int kSettleFrames = 10;     // a stage's first frames: let it show itself
constexpr int kSettingsFrames = 45;   // the settings' switches pop out in 0.55 s, fold in 0.35 s
constexpr int kHoldFrames = 4;        // keeping still until the chisel has caught up
constexpr float kScreenMargin = 12;   // pixels a finger keeps from the screen's edges
constexpr float kGripSpacing = 12;    // pixels between the press points considered
constexpr float kDriftLimit = 0.06f;  // world units the chisel may trail the finger by
constexpr float kBelowWood = 0.4f;    // how far under the blank the chisel travels freely
constexpr int kMaxResyncs = 200;      // times the chisel may lose the finger in one carve
const char* const kChiselNames[] = {"square", "round"};

}  // namespace

std::string AutoplayPlayer::WaitingFor(Phase phase) {
  switch (phase) {
    case Phase::WaitTurn:
      return "the Turn stage";
    case Phase::Shop:
      return "the shop";
    case Phase::OpenSettings:
      return "the settings' switches";
    case Phase::CloseSettings:
      return "the settings to fold away";
    case Phase::SelectChisel:
      return "the chosen chisel";
    case Phase::Carve:
      return "the carving";
    case Phase::EndTurn:
      return "the Turn stage's DONE";
    case Phase::WaitSponge:
      return "the Sponge stage";
    case Phase::Sand:
      return "the sponge's pass along the piece";
    case Phase::EndSponge:
      return "the Sponge stage's DONE";
    case Phase::WaitPaint:
      return "the Paint stage";
    case Phase::WaitDecal:
      return "the decal phase";
    case Phase::WaitResults:
      return "the results";
    case Phase::WaitNextLevel:
      return "the next level";
    case Phase::Done:
    case Phase::Stuck:
      break;
  }
  return "nothing";
}

AutoplayPlayer::AutoplayPlayer(platform::Engine& engine, const GameScene& game,
                               AutoplayOptions options)
    : engine_(engine), view_(engine, game), options_(std::move(options)) {}

void AutoplayPlayer::Pump(platform::Input& input) {
  // What was decided earlier plays out first: a tap takes two frames, a stage's picture one.
  if (script_.finished() && !finished()) Decide();
  script_.Pump(input);
}

void AutoplayPlayer::Enter(Phase phase) {
  phase_ = phase;
  phaseFrames_ = 0;
  if (phase == Phase::WaitPaint) paint_.StartStage();
}

void AutoplayPlayer::GiveUp(const std::string& reason) {
  if (gripped_) script_.Release(0);
  gripped_ = false;
  stuckReason_ = reason;
  platform::Log::Error("autoplay: stuck at level {}: {}", view_.titleLevel(), reason);
  Enter(Phase::Stuck);
}

void AutoplayPlayer::Tap(glm::vec2 pixel) {
  script_.Tap(0, pixel);
}

void AutoplayPlayer::Stage(const std::string& stage) {
  if (options_.onStage) options_.onStage(current_.level, stage);
  script_.Wait(1);  // the frame the picture is taken of shows the stage untouched
}

void AutoplayPlayer::Decide() {
  ++phaseFrames_;
  // Carving takes as long as the target's outline is long; it checks its own progress.
  if (phase_ != Phase::Carve && phaseFrames_ > options_.patienceFrames) {
    GiveUp("waited too long for " + WaitingFor(phase_));
    return;
  }
  // An advert may come up between levels: closed as soon as it shows.
  if (!gripped_)
    if (auto close = adverts_.CloseTap(view_)) {
      Stage("advert");
      Tap(*close);
      return;
    }
  // The rate prompt may come up on leaving the Turn stage: "later".
  if (!gripped_)
    if (auto later = view_.PressPoint(view_.rateLater())) {
      Tap(*later);
      return;
    }

  const GameScene& game = view_.game();
  switch (phase_) {
    case Phase::WaitTurn:
      if (view_.PressPoint(game.turnDone) && view_.chiselIndex() >= 0 &&
          phaseFrames_ >= kSettleFrames) {
        // Between levels, a look in the shop first, once the money shown has counted up.
        if (levelsPlayed_ > shoppedBefore_ && view_.coinsFlying()) break;
        if (levelsPlayed_ > shoppedBefore_ && shop_.Worthwhile(view_)) {
          shoppedBefore_ = levelsPlayed_;
          current_.level = view_.titleLevel();  // the pictures are named after the level
          shop_.Begin();
          Enter(Phase::Shop);
          break;
        }
        // Before the first carve, a look at the settings: the gear pops the switches out.
        if (const auto gear = view_.PressPoint(game.settings.button);
            gear && levelsPlayed_ == 0 && settingsSeen_.empty()) {
          Tap(*gear);
          Enter(Phase::OpenSettings);
        } else {
          StartCarving();
        }
      }
      break;
    case Phase::Shop:
      if (shop_.Step(view_, script_, options_.onUnlock, [this](const std::string& page) {
            Stage("shop-" + page);
          }) == ShopVisit::Progress::Done)
        Enter(Phase::WaitTurn);
      break;
    case Phase::OpenSettings:
      // Once both switches have popped out, read them, and fold them away again untouched.
      if (view_.PressPoint(game.settings.bgmToggle) && phaseFrames_ >= kSettingsFrames) {
        settingsSeen_ = std::string("sfx ") +
                        (view_.SwitchOn(game.settings.sfxToggle) ? "on" : "off") + ", music " +
                        (view_.SwitchOn(game.settings.bgmToggle) ? "on" : "off");
        current_.level = view_.titleLevel();  // the picture is named after the level
        Stage("settings");
        if (const auto gear = view_.PressPoint(game.settings.button)) Tap(*gear);
        Enter(Phase::CloseSettings);
      }
      break;
    case Phase::CloseSettings:
      if (!view_.PressPoint(game.settings.sfxToggle) && phaseFrames_ >= kSettingsFrames)
        StartCarving();
      break;
    case Phase::SelectChisel:
      if (view_.chiselIndex() == wantedChisel_) {
        Enter(Phase::Carve);
      } else if (phaseFrames_ % 30 == 1) {
        if (auto p = view_.PressPoint(view_.chiselButton(wantedChisel_))) Tap(*p);
      }
      break;
    case Phase::Carve:
      Carve();
      break;
    case Phase::EndTurn:
      if (auto p = view_.PressPoint(game.turnDone)) {
        Tap(*p);
        Enter(Phase::WaitSponge);
      }
      break;
    case Phase::WaitSponge:
      if (view_.PressPoint(game.spongeDone) && view_.spongeShown() &&
          phaseFrames_ >= kSettleFrames) {
        sweep_.Begin(view_);
        Enter(Phase::Sand);
      }
      break;
    case Phase::Sand:
      switch (sweep_.Step(view_, script_)) {
        case SpongeSweep::Progress::Going:
          break;
        case SpongeSweep::Progress::Halfway:
          Stage("sponge");
          break;
        case SpongeSweep::Progress::Done:
          current_.sandedGroups = view_.sandedGroups();
          current_.spongeGroups = view_.spongeGroups();
          Enter(Phase::EndSponge);
          break;
      }
      break;
    case Phase::EndSponge:
      if (auto p = view_.PressPoint(game.spongeDone)) {
        Tap(*p);
        Enter(Phase::WaitPaint);
      }
      break;
    case Phase::WaitPaint:
      if (auto p = view_.PressPoint(game.paintDone); p && phaseFrames_ >= kSettleFrames) {
        if (!paint_.PaintColors(script_, phaseFrames_)) break;
        if (!paint_.trouble().empty()) return GiveUp(paint_.trouble());
        Stage("paint");
        Tap(*p);
        Enter(Phase::WaitDecal);
      }
      break;
    case Phase::WaitDecal:
    case Phase::WaitResults: {
      const EvaluatingPanel* panel = view_.results();
      const auto next = panel ? view_.PressPoint(panel->buttonNext.get()) : std::nullopt;
      const auto retry = panel ? view_.PressPoint(panel->buttonRetry.get()) : std::nullopt;
      if (next || retry) {
        current_.passed = next.has_value();
        // The score as the areas give it, before the random floor a poor carve is shown.
        const EvaluateController& evaluation = *view_.game().evaluation;
        current_.overArea = evaluation.breakdown().overArea;
        current_.underArea = evaluation.breakdown().underArea;
        current_.accuracyPercent = static_cast<int>(std::lround(std::clamp(
            evaluation.CurveAccuracyPercent(evaluation.breakdown().SymmetricDifference()), 0.0f,
            100.0f)));
        current_.reward = current_.passed && panel->textRewardCash
                              ? FirstNumber(panel->textRewardCash->text).value_or(0)
                              : 0;
        current_.paintedColor = paint_.paintedColor();
        current_.decals = paint_.decalsStamped();
        results_.push_back(current_);
        if (options_.onLevel) options_.onLevel(current_);
        Stage("results");
        Tap(next ? *next : *retry);
        ++levelsPlayed_;
        Enter(levelsPlayed_ >= options_.levels ? Phase::WaitNextLevel : Phase::WaitTurn);
        break;
      }
      // The paint stage's second DONE (the decal phase) once it has shown itself.
      if (phase_ == Phase::WaitDecal)
        if (auto p = view_.PressPoint(game.paintDone); p && phaseFrames_ >= 2 * kSettleFrames) {
          if (!paint_.StampDecals(script_, phaseFrames_)) break;
          Stage("decal");
          Tap(*p);
          Enter(Phase::WaitResults);
        }
      break;
    }
    case Phase::WaitNextLevel:
      // The next level has started, so the finished one's reward has been credited.
      if (view_.PressPoint(game.turnDone)) Enter(Phase::Done);
      break;
    case Phase::Done:
    case Phase::Stuck:
      break;
  }
}

void AutoplayPlayer::StartCarving() {
  current_ = {};
  current_.level = view_.titleLevel();
  if (levelsPlayed_ == 0) current_.settings = settingsSeen_;
  const std::vector<glm::vec2> profile = ProfileFromOutline(view_.TargetOutline());
  if (profile.size() < 2) {
    GiveUp("no target outline to carve");
    return;
  }
  // The chisel that leaves the least wood outside the target.
  CarvePlan best;
  wantedChisel_ = -1;
  for (int i = 0; i < view_.chiselCount(); ++i) {
    CarvePlan plan = PlanCarve(profile, view_.ChiselOutline(i), view_.blankRadius());
    if (plan.path.empty()) continue;
    if (wantedChisel_ < 0 ||
        plan.uncutArea + plan.overcutArea < best.uncutArea + best.overcutArea - 1e-4f) {
      best = std::move(plan);
      wantedChisel_ = i;
    }
  }
  if (wantedChisel_ < 0) {
    GiveUp("no chisel can carve the target");
    return;
  }
  current_.chisel = wantedChisel_ < 2 ? kChiselNames[wantedChisel_] : "chisel";
  current_.plannedUncut = best.uncutArea;
  plannedRoute_.clear();
  for (const glm::vec2& p : best.path) plannedRoute_.push_back({p, kCuttingStep});
  route_.clear();  // the approach is laid out once the chisel is in hand
  resyncs_ = 0;
  Enter(view_.chiselIndex() == wantedChisel_ ? Phase::Carve : Phase::SelectChisel);
}

void AutoplayPlayer::Carve() {
  if (route_.empty()) {
    // The approach from wherever the chisel is: down clear of the wood, across beside its
    // left end, up to the height the cut starts at; then still, and along the target.
    if (plannedRoute_.empty()) return GiveUp("nothing planned to carve");
    const glm::vec2 at = view_.chiselPosition();
    const float top = OutlineTop(view_.ChiselOutline(wantedChisel_));
    const float below = std::min(at.y, -view_.blankRadius() - kBelowWood - top);
    const glm::vec2 start = plannedRoute_.front().position;
    route_ = {
        {{at.x, below}, kFreeStep}, {{start.x, below}, kFreeStep}, {start, kFreeStep}, {start, 0}};
    route_.insert(route_.end(), plannedRoute_.begin(), plannedRoute_.end());
    next_ = 0;
    expected_ = at;
  }
  if (holdFrames_ > 0) {
    if (--holdFrames_ == 0 && resync_) {
      expected_ = view_.chiselPosition();
      resync_ = false;
    }
    return;
  }
  if (next_ >= route_.size()) {
    if (gripped_) script_.Release(0);
    gripped_ = false;
    route_.clear();
    plannedRoute_.clear();
    Stage("turn");
    Enter(Phase::EndTurn);
    return;
  }
  if (!gripped_) {
    if (!Grip()) GiveUp("no free place on the screen to press");
    return;
  }
  const float step = route_[next_].step;
  if (step <= 0) {  // a stop: let the chisel arrive, then carry on from where it is seen
    ++next_;
    holdFrames_ = kHoldFrames;
    resync_ = true;
    return;
  }
  // While cutting, the chisel may trail the finger by a frame or two; more means moves were
  // lost (it met the wood sooner than expected): keep still and go on from where it is.
  if (step <= kCuttingStep && glm::length(view_.chiselPosition() - expected_) > kDriftLimit) {
    if (++resyncs_ > kMaxResyncs) return GiveUp("the chisel does not follow the finger");
    holdFrames_ = kHoldFrames;
    resync_ = true;
    return;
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
  const glm::vec2 finger = finger_ + (to - expected_) * view_.PixelsPerUnit();
  const glm::vec2 size = view_.screenSize();
  if (finger.x < kScreenMargin || finger.y < kScreenMargin || finger.x > size.x - kScreenMargin ||
      finger.y > size.y - kScreenMargin) {
    // Near the edge of the screen: lift the finger and put it down again elsewhere.
    script_.Release(0);
    gripped_ = false;
    return;
  }
  script_.MoveTo(0, finger);
  finger_ = finger;
  expected_ = to;
  next_ = reached;
}

bool AutoplayPlayer::Grip() {
  // The press point from which the finger can follow the route furthest before it nears an
  // edge of the screen, among the points that are on no widget.
  const glm::vec2 ppu = view_.PixelsPerUnit();
  const glm::vec2 size = view_.screenSize();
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
    if (!view_.FreeAt(c.pixel)) continue;
    script_.Press(0, c.pixel);
    finger_ = c.pixel;
    gripped_ = true;
    return true;
  }
  return false;
}

}  // namespace spindle::autoplay
