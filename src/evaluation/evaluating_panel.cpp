#include "evaluation/evaluating_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/user_data.h"
#include "platform/engine.h"
#include "services/advertise_manager.h"
#include "services/firebase_controller.h"
#include "services/remote_config_controller.h"
#include "shop/cash_info_view.h"

namespace spindle {
namespace {

constexpr float kFadeSeconds = 0.25f;
constexpr float kCashCountSeconds = 1.0f;
constexpr float kTripleCountSeconds = 0.8f;

std::string Cash(float value) {
  return "$" + std::to_string(static_cast<int32_t>(value));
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

  KillTweens();
  platform::Ref<EvaluatingPanel> self(this);
  Track(engine().tweens().Fade(*canvasGroup, 1, kFadeSeconds).OnComplete([self] {
    if (self) self->Evaluate();
  }));
}

void EvaluatingPanel::Evaluate() {
  const float f = accuracyPercent;
  SetTakesTouches(false);
  const bool pass = f > 50;
  const float d = std::clamp(f * 0.02f, 1.0f, 1.5f);
  platform::TweenManager& tweens = engine().tweens();
  platform::Ref<EvaluatingPanel> self(this);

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
              if (pass) {
                self->confettiParticleSystem->gameObject().SetActive(true);
                self->confettiParticleSystem->Play();
              } else {
                self->ShowControl(self->buttonSkip, true);
                self->ShowControl(self->buttonRetry, true);
                self->SetTakesTouches(true);
              }
            }));

  if (!pass) {
    rewardedMoney = 0;
    return;
  }
  rewardedMoney = static_cast<int32_t>(
      static_cast<double>(f) * 0.01 * static_cast<double>(RemoteConfigController::maxRewardedCash));
  Track(tweens
            .To([] { return 0.0f; },
                [self](float value) {
                  if (self) self->textRewardCash->text = Cash(value);
                },
                static_cast<float>(rewardedMoney), kCashCountSeconds)
            .SetDelay(d)
            .OnComplete([self] {
              if (!self) return;
              self->ShowControl(self->buttonX3Cash, true);
              self->ShowControl(self->buttonNext, true);
              self->ShowControl(self->buttonReplay, true);
              self->SetTakesTouches(true);
            }));
}

void EvaluatingPanel::ButtonX3CashClicked() {
  SetTakesTouches(false);
  platform::Ref<EvaluatingPanel> self(this);
  AdvertiseManager::Instance()->ShowRewardedAd(
      [self] {
        if (!self) return;
        self->ShowControl(self->buttonX3Cash, false);
        self->Track(
            self->engine()
                .tweens()
                .To([self] { return self ? static_cast<float>(self->rewardedMoney) : 0.0f; },
                    [self](float value) {
                      if (!self) return;
                      self->rewardedMoney = static_cast<int32_t>(value);
                      self->textRewardCash->text = Cash(value);
                    },
                    static_cast<float>(self->rewardedMoney) * 3, kTripleCountSeconds)
                .OnComplete([self] {
                  if (self) self->SetTakesTouches(true);
                }));
        FirebaseController::Instance()->LogEventRewardedAd("x3_cash", true);
      },
      // Also how a video closed before its reward is reported: the reward and the tripling
      // control stay as they were, and the panel takes touches again.
      [self] {
        if (self) self->SetTakesTouches(true);
        FirebaseController::Instance()->LogEventRewardedAd("x3_cash", false);
      });
}

void EvaluatingPanel::ButtonVideoAdsSkip() {
  platform::Ref<EvaluatingPanel> self(this);
  AdvertiseManager::Instance()->ShowRewardedAd(
      [self] {
        if (UserData::current) ++UserData::current->level;
        if (self && self->OnSkip.listenerCount() > 0) self->OnSkip.Invoke();
        FirebaseController::Instance()->LogEventRewardedAd("skip", true);
      },
      [] { FirebaseController::Instance()->LogEventRewardedAd("skip", false); });
}

void EvaluatingPanel::Close() {
  KillTweens();
  gameObject().SetActive(false);
  if (confettiParticleSystem) {
    confettiParticleSystem->gameObject().SetActive(false);
    confettiParticleSystem->Stop(true, true);
  }
  if (UserData::current) UserData::current->money += rewardedMoney;
  CashInfoView::Instance()->UpdateCash();
}

}  // namespace spindle
