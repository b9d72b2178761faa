/*
 * Plays whole levels through the visible controls, as a state machine that advances a little on
 * each call of Decide. A level runs from waiting for the lathe through choosing a chisel, carving,
 * sanding, painting and decals to the results, with side trips to the settings before the first
 * carve and to the shop between levels. The work within a stage is left to helpers such as hand_,
 * sweep_ and paint_, which are called repeatedly until they report that they are finished.
 * Findings collect in current_, which StartCarving clears and the results phase completes and
 * reports.
 */
#include "scenes/autoplay/autoplay_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "evaluation/evaluate_controller.h"
#include "evaluation/evaluating_panel.h"
#include "platform/engine.h"
#include "platform/ui/text.h"

namespace spindle::autoplay {
namespace {

constexpr int kSettleFrames = 10;    // a stage's first frames: let it show itself
// At 60 frames a second this is 0.75 s, longer than either animation.
constexpr int kSettingsFrames = 45;  // the settings' switches pop out in 0.55 s, fold in 0.35 s

}  // namespace

int AutoplayPlayer::LevelShown() const { return view_.titleLevel(); }

// The switch has no default, so a compiler that checks enum switches can point out a phase added
// without a phrase. Done and Stuck leave it for "nothing".
std::string AutoplayPlayer::WaitingFor(Phase phase) const {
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
    : PhasedBot(std::move(options)), engine_(engine), view_(engine, game) {}

// Adverts and the rate prompt come before the phase, and a tap on either ends the call with phase_
// unchanged, so the interrupted phase carries on later. Both wait for the finger to be up, so they
// do not cut into a drag.
void AutoplayPlayer::Decide() {
  if (!Patient()) return;
  // An advert may come up between levels: closed as soon as it shows.
  if (!hand_.fingerDown())
    if (auto close = adverts_.CloseTap(view_)) {
      Stage("advert");
      Tap(*close);
      return;
    }
  // The rate prompt may come up on leaving the Turn stage: "later".
  if (!hand_.fingerDown())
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
          // Limits the shop to one visit per finished level: after the first level 1 > 0 lets the
          // bot in, and on its return to WaitTurn 1 > 1 is false, so it goes on to carve.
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
          // Also the way on when the gear cannot be pressed; the settings are then left unread.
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
        // Held apart from current_, which StartCarving clears before copying this text into the
        // first level's result. Being filled, it also marks the look as taken.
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
      // The switch no longer being pressable shows that the row has folded, so the carve does not
      // start beneath it.
      if (!view_.PressPoint(game.settings.sfxToggle) && phaseFrames_ >= kSettingsFrames)
        StartCarving();
      break;
    case Phase::SelectChisel:
      if (view_.chiselIndex() == wantedChisel_) {
        BeginCarve();
      } else if (phaseFrames_ % 30 == 1) {
        // Tapped on frames 1, 31, 61 and so on: a tap that did not take is repeated, with time in
        // between for the chisel to change.
        if (auto p = view_.PressPoint(view_.chiselButton(wantedChisel_))) Tap(*p);
      }
      break;
    case Phase::Carve:
      switch (hand_.Step(view_, script_)) {
        case CarveHand::Progress::Going:
          break;
        case CarveHand::Progress::Done:
          Stage("turn");
          Enter(Phase::EndTurn);
          break;
        case CarveHand::Progress::Stuck:
          GiveUp(hand_.trouble());
          break;
      }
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
          // Read before DONE is tapped, while the groups are this level's; the next Prepare
          // replaces them.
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
        // False means the painting is still under way, so the phase stays and calls again on a
        // later frame. Trouble is looked at once it returns true, before the picture and the tap.
        if (!paint_.PaintColors(script_, phaseFrames_)) break;
        if (!paint_.trouble().empty()) return GiveUp(paint_.trouble());
        Stage("paint");
        Tap(*p);
        Enter(Phase::WaitDecal);
      }
      break;
    case Phase::WaitDecal:
    case Phase::WaitResults: {
      // Both phases look for the results first, so a panel that appears while the decal phase is
      // still awaited is handled as well.
      const EvaluatingPanel* panel = view_.results();
      const auto next = panel ? view_.PressPoint(panel->buttonNext.get()) : std::nullopt;
      const auto retry = panel ? view_.PressPoint(panel->buttonRetry.get()) : std::nullopt;
      if (next || retry) {
        // Passing is read from the panel: a pressable next button means passed, and it wins if
        // retry can be pressed too.
        current_.passed = next.has_value();
        // The score as the areas give it, before the random floor a poor carve is shown.
        const EvaluateController& evaluation = *view_.game().evaluation;
        current_.overArea = evaluation.breakdown().overArea;
        current_.underArea = evaluation.breakdown().underArea;
        // Clamped before rounding, so the report stays within 0 to 100: 87.6 becomes 88 and -5
        // becomes 0.
        current_.accuracyPercent = static_cast<int>(std::lround(std::clamp(
            evaluation.CurveAccuracyPercent(evaluation.breakdown().SymmetricDifference()), 0.0f,
            100.0f)));
        // Taken from the text on the panel; a failed level, a missing label or a text without a
        // number gives 0.
        current_.reward = current_.passed && panel->textRewardCash
                              ? FirstNumber(panel->textRewardCash->text).value_or(0)
                              : 0;
        current_.paintedColor = paint_.paintedColor();
        current_.decals = paint_.decalsStamped();
        // Everything in current_ must be filled in by now, and the report goes out before the tap
        // leaves the results.
        Report();
        Stage("results");
        Tap(next ? *next : *retry);
        ++levelsPlayed_;
        // A failed level counts as played too. With two levels asked for, the first gives 1 >= 2
        // and returns to WaitTurn, the second 2 >= 2 and ends the run through WaitNextLevel.
        Enter(levelsPlayed_ >= options_.levels ? Phase::WaitNextLevel : Phase::WaitTurn);
        break;
      }
      // The paint stage's second DONE (the decal phase) once it has shown itself.
      if (phase_ == Phase::WaitDecal)
        if (auto p = view_.PressPoint(game.paintDone); p && phaseFrames_ >= 2 * kSettleFrames) {
          // This is the button WaitPaint tapped, so its being pressable does not prove that the
          // decal phase has begun; the doubled wait of 20 frames allows for the change. As with
          // the colours, false means call again.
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

// Starts a level's record and plans its carve, ending in one of three ways: carving at once,
// fetching the chosen chisel first, or giving up with a reason.
void AutoplayPlayer::StartCarving() {
  current_ = {};
  current_.level = view_.titleLevel();
  if (levelsPlayed_ == 0) current_.settings = settingsSeen_;
  const std::vector<glm::vec2> profile = ProfileFromOutline(view_.TargetOutline());
  // A single point makes no line to follow, so fewer than two end the run here.
  if (profile.size() < 2) {
    GiveUp("no target outline to carve");
    return;
  }
  std::vector<std::vector<glm::vec2>> outlines;
  // Added in the view's order, so a position in this list is also the chisel's index there.
  for (int i = 0; i < view_.chiselCount(); ++i) outlines.push_back(view_.ChiselOutline(i));
  if (!PlanCarving(profile, outlines, view_.blankRadius())) {
    GiveUp("no chisel can carve the target");
    return;
  }
  // With the right chisel already in hand, SelectChisel and its tap are skipped.
  if (view_.chiselIndex() == wantedChisel_)
    BeginCarve();
  else
    Enter(Phase::SelectChisel);
}

// The route is laid out from wherever the chosen chisel is once it is in hand.
void AutoplayPlayer::BeginCarve() {
  // Needs the plan from StartCarving; both callers come here once the view shows wantedChisel_ in
  // hand.
  hand_.Begin(view_, plannedPath_, view_.ChiselOutline(wantedChisel_), view_.blankRadius());
  Enter(Phase::Carve);
}

}  // namespace spindle::autoplay
