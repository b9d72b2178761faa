/*
 * Turns an accuracy into a credited reward, then plays that result out on the panel. RecordResult
 * fixes pass or fail and hands the reward to Credit, which writes it to the player's data. Show
 * fades the panel in and runs Evaluate, whose count-ups display the stored outcome. The two
 * rewarded-video handlers go through Credit as well, and credited_ and advanced_ tell it what this
 * result has already been given. Close stops the tweens and ends the open result, so a later Show
 * without a new RecordResult decides one from accuracyPercent.
 */
#include "evaluation/evaluating_panel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"
#include "presentation/audio_manager.h"
#include "services/advertise_manager.h"
#include "services/firebase_controller.h"
#include "services/remote_config_controller.h"
#include "shop/cash_info_view.h"

namespace spindle {
namespace {

constexpr float kFadeSeconds = 0.25f;
constexpr float kCashCountSeconds = 1.0f;
constexpr float kTripleCountSeconds = 0.8f;

// Drops the fraction, so a count-up passing 119.9 reads "$119".
std::string Cash(float value) {
  return "$" + std::to_string(static_cast<int64_t>(value));
}

}  // namespace

bool EvaluatingPanel::takesTouches() const {
  return canvasGroup && canvasGroup->blocksRaycasts && gameObject().activeInHierarchy();
}

void EvaluatingPanel::SetTakesTouches(bool takes) {
  canvasGroup->blocksRaycasts = takes;
}

void EvaluatingPanel::ShowControl(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// Finished tweens keep their ids in the list until this clears it.
void EvaluatingPanel::KillTweens() {
  for (uint64_t id : tweens_) engine().tweens().Kill(id);
  tweens_.clear();
}

void EvaluatingPanel::Show() {
  gameObject().SetActive(true);
  for (const auto* button : {&buttonX3Cash, &buttonNext, &buttonReplay, &buttonSkip, &buttonRetry})
    ShowControl(*button, false);
  textRewardCash->text = "+ $0";
  imageProgressAccuracy->fillAmount = 0;
  textAccuracy->text = "0%";
  isDone = false;

  // Must come before the new fade is tracked, or the fade would be stopped with the old count-ups.
  KillTweens();
  platform::Ref<EvaluatingPanel> self(this);
  Track(engine().tweens().Fade(*canvasGroup, 1, kFadeSeconds).OnComplete([self] {
    if (self) self->Evaluate();
  }));
}

// For example, 62.5 percent of a maximum of 150 is 93.75, which pays 93. The clamp comes before
// the cast because converting an out-of-range double to int32_t is undefined.
int32_t EvaluatingPanel::RewardFor(float accuracy) const {
  const double reward =
      static_cast<double>(accuracy) * 0.01 *
      static_cast<double>(RemoteConfigController::values(engine()).maxRewardedCash);
  // A remote maximum out of all reason must not wrap the reward.
  return static_cast<int32_t>(
      std::clamp(reward, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
}

void EvaluatingPanel::RecordResult(float accuracy) {
  accuracyPercent = accuracy;
  // Strictly above: exactly 50 percent fails.
  passed_ = accuracy > 50;
  resultOpen_ = true;
  // Both markers are reset before Credit reads them, so every call starts a new result and pays it
  // in full.
  credited_ = 0;
  advanced_ = false;
  const int32_t reward = passed_ ? RewardFor(accuracy) : 0;
  // A pass whose reward truncates to nothing does not advance: next plays it again.
  Credit(reward, reward > 0);
}

void EvaluatingPanel::Credit(int32_t reward, bool advance) {
  UserData* data = UserData::Current(engine());
  // The worth of a result cannot drop: with 40 credited, a call with 120 adds 80 and a call with
  // 20 adds nothing.
  reward = std::max(reward, credited_);
  rewardedMoney = reward;
  // Without player data credited_ stays behind rewardedMoney, which lets Close try the credit
  // again.
  if (!data) return;
  data->AddMoney(reward - credited_);
  credited_ = reward;
  if (advance && !advanced_) {
    advanced_ = true;
    data->AdvanceLevel();
    FirebaseController::Instance(engine())->SetUserProperty("level", std::to_string(data->level));
  }
  UserData::Save(engine());
}

void EvaluatingPanel::Evaluate() {
  // Skipped when the result was recorded before Show, which would otherwise be paid twice.
  if (!resultOpen_) RecordResult(accuracyPercent);
  const float f = accuracyPercent;
  SetTakesTouches(false);
  const bool pass = passed_;
  // 40 percent gives 0.8, raised to 1 s; 60 gives 1.2 s; 90 gives 1.8, cut to 1.5 s.
  const float d = std::clamp(f * 0.02f, 1.0f, 1.5f);
  platform::TweenManager& tweens = engine().tweens();
  platform::Ref<EvaluatingPanel> self(this);

  // Counts a fraction, as the bar's fill needs, and the text scales it back: 0.604 reads "60%".
  Track(tweens
            .To([] { return 0.0f; },
                [self](float value) {
                  if (!self) return;
                  self->imageProgressAccuracy->fillAmount = value;
                  self->textAccuracy->text = std::to_string(std::lround(value * 100)) + "%";
                },
                f * 0.01f, d)
            .OnComplete([self, pass] {
              if (!self) return;
              self->isDone = true;
              // The verdict is heard as the bar stops: a chord for a pass, a shrug for a fail.
              AudioManager::PlaySFX(self->engine(), pass ? SFXId::Win : SFXId::Failed, false);
              if (pass) {
                self->confettiParticleSystem->gameObject().SetActive(true);
                self->confettiParticleSystem->Play();
              } else {
                self->ShowControl(self->buttonSkip, true);
                self->ShowControl(self->buttonRetry, true);
                self->SetTakesTouches(true);
              }
            }));

  // A fail gets its controls and touches back when the bar stops; a pass waits for the cash count
  // below.
  if (!pass) return;
  // Both tweens are created together, so the delay of d starts the cash as the bar ends: at 60
  // percent it runs from 1.2 s to 2.2 s.
  Track(tweens
            .To([] { return 0.0f; },
                [self](float value) {
                  if (self) self->textRewardCash->text = Cash(value);
                },
                static_cast<float>(rewardedMoney), kCashCountSeconds)
            .SetDelay(d)
            .OnComplete([self] {
              if (!self) return;
              self->ShowCredited();
              self->ShowControl(self->buttonX3Cash, true);
              self->ShowControl(self->buttonNext, true);
              self->ShowControl(self->buttonReplay, true);
              self->SetTakesTouches(true);
            }));
}

void EvaluatingPanel::ButtonX3CashClicked() {
  platform::Engine& engine = this->engine();
  // Blocks a second press while the video runs; each of the three outcomes below turns touches on
  // again.
  SetTakesTouches(false);
  platform::Ref<EvaluatingPanel> self(this);
  AdvertiseManager::Instance(engine)->ShowRewardedAd(
      [&engine, self] {
        if (!self) return;
        self->ShowControl(self->buttonX3Cash, false);
        // Read before Credit overwrites rewardedMoney, so the count-up starts from the old amount.
        const float from = static_cast<float>(self->rewardedMoney);
        // Tripled in 64 bits, since a large int32_t reward would overflow before the cap applies.
        const int64_t tripled = 3 * static_cast<int64_t>(self->rewardedMoney);
        // Credited ahead of the count-up, so closing the panel midway loses nothing. A reward of
        // 120 becomes 360 and adds 240.
        self->Credit(
            static_cast<int32_t>(std::min<int64_t>(tripled, std::numeric_limits<int32_t>::max())),
            false);
        self->Track(self->engine()
                        .tweens()
                        .To([from] { return from; },
                            [self](float value) {
                              if (self) self->textRewardCash->text = Cash(value);
                            },
                            static_cast<float>(self->rewardedMoney), kTripleCountSeconds)
                        .OnComplete([self] {
                          if (!self) return;
                          self->ShowCredited();
                          self->SetTakesTouches(true);
                        }));
        FirebaseController::Instance(engine)->LogEventRewardedAd("x3_cash", true);
      },
      [&engine, self] {
        if (self) self->SetTakesTouches(true);
        FirebaseController::Instance(engine)->LogEventRewardedAd("x3_cash", false);
      },
      // Closed before its reward: the reward and the tripling control stay as they were.
      [self] {
        if (self) self->SetTakesTouches(true);
      });
}

void EvaluatingPanel::ButtonVideoAdsSkip() {
  platform::Engine& engine = this->engine();
  platform::Ref<EvaluatingPanel> self(this);
  AdvertiseManager::Instance(engine)->ShowRewardedAd(
      [&engine, self] {
        // Keeps the reward as it is and moves the level on. This precedes OnSkip, whose listener
        // starts the next level and needs the advanced record.
        if (self) self->Credit(self->rewardedMoney, true);
        if (self && self->OnSkip.listenerCount() > 0) self->OnSkip.Invoke();
        FirebaseController::Instance(engine)->LogEventRewardedAd("skip", true);
      },
      [&engine] { FirebaseController::Instance(engine)->LogEventRewardedAd("skip", false); });
}

void EvaluatingPanel::Close() {
  // Stopped first, so no pending completion can bring controls or confetti back on a closed panel.
  KillTweens();
  gameObject().SetActive(false);
  if (confettiParticleSystem) {
    confettiParticleSystem->gameObject().SetActive(false);
    confettiParticleSystem->Stop(true, true);
  }
  // Already in the record, unless someone set the reward by hand since.
  if (resultOpen_ && rewardedMoney > credited_) Credit(rewardedMoney, false);
  resultOpen_ = false;
  // Runs after any late credit, so the cash display catches up with the final amount.
  ShowCredited();
}

// Coins start from the reward text; without that text the cash display is updated directly.
void EvaluatingPanel::ShowCredited() {
  CashInfoView& cash = *CashInfoView::Instance(engine());
  if (textRewardCash)
    cash.CollectFrom(*textRewardCash->gameObject().GetComponent<platform::RectTransform>());
  else
    cash.UpdateCash();
}

}  // namespace spindle
