/*
 * Plays levels as a chain of waiting phases: Decide looks at what the screen shows and either
 * leaves the phase as it is or queues touches and moves on. StartCarving turns the target's
 * profile and the chisels' outlines into a plan, the hand carries it out, and the paint player
 * then works through colours and decals. Their figures and the results texts are gathered in
 * current_ and reported before the next level is asked for. Phases change through Enter, because
 * that restarts the frame count and resets the paint player for a new Paint stage.
 */
#include "scenes/autoplay/state_machine_player.h"

#include <utility>

#include "scenes/autoplay/carve_plan.h"

namespace spindle::autoplay {
namespace {

constexpr int kSettleFrames = 10;  // a stage's first frames: let it show itself

}  // namespace

int StateMachinePlayer::LevelShown() const { return view_.level(); }

std::string StateMachinePlayer::WaitingFor(Phase phase) const {
  switch (phase) {
    case Phase::WaitTurn:
      return "the Turn stage";
    case Phase::SelectChisel:
      return "the chosen chisel";
    case Phase::Carve:
      return "the carving";
    case Phase::WaitPaint:
      return "the colour phase";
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

StateMachinePlayer::StateMachinePlayer(platform::Engine& engine, const StateMachineScene& scene,
                                       AutoplayOptions options)
    : PhasedBot(std::move(options)), view_(engine, scene) {}

void StateMachinePlayer::Decide() {
  // Patient also does the counting, so it has to run first: Enter leaves 0 and a phase's first
  // look sees 1. When it returns false the phase is already Stuck.
  if (!Patient()) return;
  const StateMachineScene& scene = view_.scene();
  switch (phase_) {
    case Phase::WaitTurn:
      if (view_.PressPoint(scene.turnDone) && view_.chiselIndex() >= 0 &&
          phaseFrames_ >= kSettleFrames)
        StartCarving();
      break;
    case Phase::SelectChisel:
      if (view_.chiselIndex() == wantedChisel_) {
        BeginCarve();
      } else if (phaseFrames_ % 30 == 1) {
        // Counts 1, 31, 61 and so on get here, so a tap that did not take is repeated without one
        // on every look.
        if (auto p = view_.PressPoint(scene.chiselButtons[static_cast<size_t>(wantedChisel_)]))
          Tap(*p);
      }
      break;
    case Phase::Carve:
      switch (hand_.Step(view_, script_)) {
        case CarveHand::Progress::Going:
          break;
        case CarveHand::Progress::Done:
          if (auto p = view_.PressPoint(scene.turnDone)) {
            Stage("turn");
            Tap(*p);
            Enter(Phase::WaitPaint);
          } else {
            GiveUp("the Turn stage's DONE is not shown");
          }
          break;
        case CarveHand::Progress::Stuck:
          GiveUp(hand_.trouble());
          break;
      }
      break;
    case Phase::WaitPaint:
      if (auto p = view_.PressPoint(scene.paintDone); p && phaseFrames_ >= kSettleFrames) {
        // False also right after strokes are queued, so DONE is tapped on a later call, not on top
        // of them.
        if (!paint_.PaintColors(script_, phaseFrames_)) break;
        // PaintColors returns true on failure too; only its trouble tells the two apart.
        if (!paint_.trouble().empty()) return GiveUp(paint_.trouble());
        Stage("paint");
        Tap(*p);
        Enter(Phase::WaitDecal);
      }
      break;
    case Phase::WaitDecal:
      // The decal row replaces the colours once the phase has begun.
      if (auto p = view_.PressPoint(scene.paintDone);
          p && !view_.DecalButtons().empty() && phaseFrames_ >= kSettleFrames) {
        if (!paint_.StampDecals(script_, phaseFrames_)) break;
        Stage("decal");
        Tap(*p);
        Enter(Phase::WaitResults);
      }
      break;
    case Phase::WaitResults:
      // The verdict is in once NEXT LEVEL (or TRY AGAIN) shows.
      if (auto p = view_.PressPoint(scene.goOn)) {
        // Read before the tap below, which leaves this results page.
        current_.passed = view_.offersNextLevel();
        current_.accuracyPercent = view_.accuracyPercent();
        current_.reward = current_.passed ? view_.reward() : 0;
        current_.paintedColor = paint_.paintedColor();
        current_.decals = paint_.decalsStamped();
        Report();
        Stage("results");
        Tap(*p);
        ++levelsPlayed_;
        // A failed try counts as well. With 3 levels asked for, the first two results lead back to
        // WaitTurn and the third to WaitNextLevel.
        Enter(levelsPlayed_ >= options_.levels ? Phase::WaitNextLevel : Phase::WaitTurn);
      }
      break;
    case Phase::WaitNextLevel:
      // The button is only looked for, not tapped: its showing means the next Turn stage is up.
      if (view_.PressPoint(scene.turnDone)) Enter(Phase::Done);
      break;
    case Phase::Done:
    case Phase::Stuck:
      break;
  }
}

void StateMachinePlayer::StartCarving() {
  current_ = {};
  current_.level = view_.level();
  const std::vector<glm::vec2> profile = view_.TargetProfile();
  if (profile.size() < 2) return GiveUp("no target to carve");
  std::vector<std::vector<glm::vec2>> outlines;
  // Kept in button order, so that an index into the outlines is also one into the chisel buttons.
  for (int i = 0; i < view_.chiselCount(); ++i) outlines.push_back(view_.ChiselOutline(i));
  if (!PlanCarving(profile, outlines, view_.blankRadius()))
    return GiveUp("no chisel can carve the target");
  if (view_.chiselIndex() == wantedChisel_)
    BeginCarve();
  else
    Enter(Phase::SelectChisel);
}

// The route is laid out from wherever the chosen chisel is once it is in hand.
void StateMachinePlayer::BeginCarve() {
  hand_.Begin(view_, plannedPath_, view_.ChiselOutline(wantedChisel_), view_.blankRadius());
  Enter(Phase::Carve);
}

}  // namespace spindle::autoplay
