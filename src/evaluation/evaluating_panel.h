#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/particle_system.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace spindle {

// The results panel: decides pass or fail, counts the accuracy and the cash reward up, offers
// next / replay / tripled cash after a pass and retry / skip after a fail.
//
// The result reaches the player's record (money, and the next level on a pass worth
// something) the moment it is known, in one save, whatever the player does next; the panel's
// count-ups only show it, and as each ends its coins fly to the top bar's cash.
//
// Timeline of one evaluation: Show fades in (0.25 s), then Evaluate counts the accuracy up
// (D = accuracy × 0.02 s, 1 to 1.5 s) and, on a pass, the cash (1 s more). The panel takes no
// touches from Evaluate until its controls appear.
class EvaluatingPanel : public platform::Component {
 public:
  // Scene data (BuildEvaluatingPanel wires all of them).
  platform::Ref<platform::CanvasGroup> canvasGroup;      // the panel's opacity and touch gate
  platform::Ref<platform::Image> imageProgressAccuracy;  // filled bar: fill = accuracy fraction
  platform::Ref<platform::Text> textAccuracy;            // "60%"
  platform::Ref<platform::Text> textRewardCash;          // "+ $0", then "$120"
  platform::Ref<platform::Button> buttonX3Cash;          // pass: triple the reward by a video
  platform::Ref<platform::Button> buttonNext;            // pass: the next level
  platform::Ref<platform::Button> buttonReplay;          // pass: the finished level again
  platform::Ref<platform::Button> buttonSkip;            // fail: skip the level by a video
  platform::Ref<platform::Button> buttonRetry;           // fail: the failed level again
  platform::Ref<platform::ParticleSystem> confettiParticleSystem;  // plays on a pass

  // The level's reward, as credited; kept after Close until the next result.
  int32_t rewardedMoney = 0;
  // The accuracy in percent (0 to 100), written by the evaluation stage before Show.
  float accuracyPercent = 0;
  // The accuracy count-up has finished (the stage advances the level on it).
  bool isDone = false;
  // Raised after a successful skip video; the scene makes it start the next level.
  platform::UiEvent<> OnSkip;

  // Decides the result of `accuracy` (percent): pass or fail and the reward, credited at once.
  // The evaluation stage calls it as soon as it has scored; Show decides it itself otherwise.
  void RecordResult(float accuracy);
  // The one place a result reaches the player's record: the result is now worth `reward`
  // (credited once: a larger reward later adds only the difference) and, with `advance`, the
  // player moves on to the next level (once per result). Saved at once, in one transaction.
  void Credit(int32_t reward, bool advance);
  // The reward of a pass at `accuracy` percent: that share of the remote maximum, truncated.
  int32_t RewardFor(float accuracy) const;

  // Resets the texts, bar and controls, then fades the panel in and evaluates.
  void Show();
  // Hides the panel and the confetti, makes sure the reward is credited and shown in the cash.
  void Close();
  // Bound to buttonX3Cash: a rewarded video, then the reward counts up to three times itself.
  void ButtonX3CashClicked();
  // Bound to buttonSkip: a rewarded video, then the level is passed over.
  void ButtonVideoAdsSkip();

  // Whether the panel takes touches now (its canvas group lets them through).
  bool takesTouches() const;

  void VisitRefs(platform::RefVisitor& visit) override {
    visit(canvasGroup, imageProgressAccuracy, textAccuracy, textRewardCash, buttonX3Cash,
          buttonNext, buttonReplay, buttonSkip, buttonRetry, confettiParticleSystem, OnSkip);
  }

 private:
  void Evaluate();
  void SetTakesTouches(bool takes);
  // The top bar's cash catches up with the record: coins fly there from the reward.
  void ShowCredited();
  void ShowControl(const platform::Ref<platform::Button>& button, bool shown);
  void Track(const platform::Tween& tween) { tweens_.push_back(tween.id()); }
  void KillTweens();

  // The count-ups this panel started; a closed panel stops them, so nothing it shows
  // changes after Close.
  std::vector<uint64_t> tweens_;
  // The result shown, from RecordResult to Close: what of it the record already holds.
  bool resultOpen_ = false;
  bool passed_ = false;
  int32_t credited_ = 0;
  bool advanced_ = false;
};

}  // namespace spindle
