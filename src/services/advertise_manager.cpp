/*
 * Runs the life of two kinds of advert through callbacks from the advert client and timed
 * routines. Start initialises the client, whose answer creates and loads both adverts; each close
 * or failure then leads to another load. A show request stores the caller's actions in fields, and
 * the callbacks later take them out through RunOnce. Interstitials also pass the doneAdInterval
 * gate, which closes when one is shown and reopens after a wait; rewarded videos ignore the gate
 * but restart its wait when they close.
 */
#include "services/advertise_manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine.h"
#include "platform/log/log.h"
#include "services/remote_config_controller.h"
#include "services/toast_message.h"

namespace spindle {
namespace {

// 2 to the power of `attempt` in double precision, clamped in single precision.
float BackOff(int32_t attempt, float low, float high) {
  // Doubles with each failure: attempt 3 gives 8 seconds, and with bounds of 5 and 60 attempt 1
  // gives 5 and attempt 6 gives 60 instead of 64. The upper bound is applied last, so it wins if
  // the two bounds cross.
  const auto delay = static_cast<float>(std::pow(2.0, attempt));
  return std::min(std::max(delay, low), high);
}

}  // namespace

void RunOnce(Action& action) {
  // The field is emptied before the call, so an action that asks for another advert can store a
  // new action there without it being wiped afterwards.
  if (Action run = std::exchange(action, nullptr)) run();
}

void AdvertiseManager::Awake() {
  SingletonComponent<AdvertiseManager>::Awake();
  const platform::ServiceSettings::Adverts& ids = engine().services().settings().adverts;
  if (ad_id_interstitial.empty()) ad_id_interstitial = ids.interstitialUnitId;
  if (ad_id_rewarded.empty()) ad_id_rewarded = ids.rewardedUnitId;
}

void AdvertiseManager::Start() {
  // The callbacks hold a Ref and test it before use, so an answer that comes after the manager is
  // gone is dropped.
  platform::Ref<AdvertiseManager> self(this);
  engine().services().ads().Initialize([self] {
    if (self) self->OnClientStarted();
  });
}

void AdvertiseManager::OnDestroy() {
  SingletonComponent<AdvertiseManager>::OnDestroy();
  if (interstitialAd) interstitialAd->Destroy();
}

void AdvertiseManager::OnClientStarted() {
  platform::Log::Info("adverts: the advert kit is initialised");
  // Must come before LoadInterstitialAd, which does nothing while there is no interstitial object.
  RequestInterstitialAd();
  LoadInterstitialAd();
  LoadRewardedAd();
  StartRoutine(WaitAdsStartDelay());
}

// Creates the interstitial and binds its callbacks once; later loads reuse the same object, so the
// bindings stay.
void AdvertiseManager::RequestInterstitialAd() {
  interstitialAd = engine().services().ads().CreateInterstitial(ad_id_interstitial);
  platform::Ref<AdvertiseManager> self(this);
  platform::InterstitialAd& ad = *interstitialAd;
  ad.OnAdLoaded = [self] {
    if (self) self->OnAdInterstitialLoaded();
  };
  ad.OnAdFailedToLoad = [self](const platform::AdError& e) {
    if (self) self->OnInterstitialAdFailedToLoad(e);
  };
  ad.OnAdOpening = [self] {
    if (self) self->OnInterstitialAdOpening();
  };
  ad.OnAdClosed = [self] {
    if (self) self->OnInterstitialAdClosed();
  };
  ad.OnAdFailedToShow = [self](const platform::AdError& e) {
    if (self) self->OnInterstitialAdFailedToShow(e);
  };
  ad.OnAdDidRecordImpression = [self] {
    if (self) self->OnAdDidRecordImpression();
  };
}

void AdvertiseManager::LoadInterstitialAd() {
  if (interstitialAd) interstitialAd->Load();
}

void AdvertiseManager::LoadRewardedAd() {
  // Replaces any earlier video, so the callbacks have to be bound again for each new object.
  rewardedAd = engine().services().ads().CreateRewarded(ad_id_rewarded);
  platform::Ref<AdvertiseManager> self(this);
  platform::RewardedAd& ad = *rewardedAd;
  ad.OnAdLoaded = [self] {
    if (self) self->OnRewardedAdLoaded();
  };
  ad.OnAdFailedToLoad = [self](const platform::AdError& e) {
    if (self) self->OnRewardedAdFailedToLoad(e);
  };
  ad.OnAdOpening = [self] {
    if (self) self->OnRewardedAdOpening();
  };
  ad.OnAdFailedToShow = [self](const platform::AdError& e) {
    if (self) self->OnRewardedAdFailedToShow(e);
  };
  ad.OnUserEarnedReward = [self] {
    if (self) self->OnUserEarnedReward();
  };
  ad.OnAdClosed = [self] {
    if (self) self->OnRewardedAdClosed();
  };
  // Comes last so that the outcome of the load finds its callbacks in place.
  ad.Load();
}

const RemoteConfigValues& AdvertiseManager::config() const {
  return RemoteConfigController::values(engine());
}

platform::Routine AdvertiseManager::WaitAdsStartDelay() {
  doneAdInterval = false;
  co_await platform::WaitForSecondsRealtime{config().interstitialAd_Interval};
  doneAdInterval = true;
}

platform::Routine AdvertiseManager::WaitEndAdsInterval() {
  co_await platform::WaitForSecondsRealtime{config().interstitialAd_StartDelay};
  doneAdInterval = true;
}

void AdvertiseManager::RestartInterval() {
  doneAdInterval = false;
  StartRoutine(WaitEndAdsInterval());
}

platform::Routine AdvertiseManager::LoadInterstitialAdDelay(float delay) {
  co_await platform::WaitForSecondsRealtime{delay};
  LoadInterstitialAd();
}

platform::Routine AdvertiseManager::LoadRewardedAdDelay(float delay) {
  co_await platform::WaitForSecondsRealtime{delay};
  LoadRewardedAd();
}

platform::Routine AdvertiseManager::InterstitialAd_Closed_InvokeDelay() {
  // Puts the caller's action outside the advert client's own callback, on a later frame.
  co_await platform::NextFrame{};
  RunOnce(InterstitialAd_CloseAction);
}

platform::Routine AdvertiseManager::InterstitialAd_Failed_InvokeDelay() {
  co_await platform::NextFrame{};
  RunOnce(InterstitialAd_FailedAction);
}

platform::Routine AdvertiseManager::RewardedAd_SucceededInvokeDelay(float realtimeDelay) {
  co_await platform::WaitForSecondsRealtime{realtimeDelay};
  RunOnce(RewardedAd_SucceededAction);
}

// With the gate closed only `close` runs, as no advert was due. With the gate open but nothing
// loaded, `failed` runs and then `close`, and the gate stays open for the next request.
void AdvertiseManager::ShowInterstitialAd(Action close, Action succeeded, Action failed) {
  if (doneAdInterval) {
    if (interstitialAd && interstitialAd->IsLoaded()) {
      // The gate shuts and the actions are stored before Show, so a callback raised during that
      // call already finds them. The wait that reopens the gate is started by the opening or the
      // failed-to-show callback.
      doneAdInterval = false;
      InterstitialAd_CloseAction = std::move(close);
      InterstitialAd_SucceededAction = std::move(succeeded);
      InterstitialAd_FailedAction = std::move(failed);
      interstitialAd->Show();
      return;
    }
    if (failed) failed();
  }
  if (close) close();
}

void AdvertiseManager::ShowRewardedAd(Action succeeded, Action failed, Action closedEarly) {
  if (rewardedAd && rewardedAd->IsLoaded()) {
    RewardedAd_SucceededAction = std::move(succeeded);
    RewardedAd_FailedAction = std::move(failed);
    RewardedAd_ClosedAction = std::move(closedEarly);
    // Clears the mark left by the previous video; OnRewardedAdClosed reads it to tell an early
    // close from an earned reward.
    rewardEarned_ = false;
    rewardedAd->Show();
    return;
  }
  // Without a loaded video the player gets a toast that depends on the connection, and
  // `closedEarly` is dropped unused. This path starts no load of its own.
  const bool online = engine().application().internetReachability() !=
                      platform::Application::Reachability::NotReachable;
  ToastMessage::Show(engine(), online ? "Rewarded video is loading, please wait"
                            : "Check your internet connection");
  if (failed) failed();
}

bool AdvertiseManager::IsRewardedReady() const {
  return rewardedAd && rewardedAd->IsLoaded();
}

void AdvertiseManager::OnAdInterstitialLoaded() {
  interstitialRetryAttempt = 0;
}

void AdvertiseManager::OnInterstitialAdFailedToLoad(const platform::AdError& error) {
  // Counted before the delay is worked out, so the first failure waits 2 seconds within the
  // bounds, the second 4. A successful load sets the count back to zero.
  ++interstitialRetryAttempt;
  const float delay =
      BackOff(interstitialRetryAttempt, config().interstitialAd_MinReloadFailedDelay,
              config().interstitialAd_MaxReloadFailedDelay);
  platform::Log::Info("adverts: interstitial failed to load ({}); again in {} s", error.message,
                      delay);
  StartRoutine(LoadInterstitialAdDelay(delay));
}

void AdvertiseManager::OnInterstitialAdOpening() {
  // The wait for the next interstitial counts from the moment this one opens, not from its close.
  RestartInterval();
}

void AdvertiseManager::OnInterstitialAdClosed() {
  StartRoutine(InterstitialAd_Closed_InvokeDelay());
  // A new load follows one second after the close, separate from the caller's close action, which
  // runs on the next frame.
  StartRoutine(LoadInterstitialAdDelay(1));
}

void AdvertiseManager::OnInterstitialAdFailedToShow(const platform::AdError& error) {
  platform::Log::Info("adverts: interstitial failed to show ({})", error.message);
  // The failure routine starts first, so its action runs before the close action.
  StartRoutine(InterstitialAd_Failed_InvokeDelay());
  StartRoutine(InterstitialAd_Closed_InvokeDelay());
  RestartInterval();
  LoadInterstitialAd();
}

void AdvertiseManager::OnAdDidRecordImpression() {
  // Cleared after one run, so a second impression from the same showing would not repeat it; the
  // listener below is kept and runs for each impression.
  RunOnce(InterstitialAd_SucceededAction);
  if (OnInterstitialAdRecordImpression) OnInterstitialAdRecordImpression();
}

void AdvertiseManager::OnRewardedAdLoaded() {
  rewardedRetryAttempt = 0;
}

void AdvertiseManager::OnRewardedAdFailedToLoad(const platform::AdError& error) {
  ++rewardedRetryAttempt;
  const float delay = BackOff(rewardedRetryAttempt, config().rewardedAd_MinReloadFailedDelay,
                              config().rewardedAd_MaxReloadFailedDelay);
  platform::Log::Info("adverts: rewarded video failed to load ({}); again in {} s", error.message,
                      delay);
  StartRoutine(LoadRewardedAdDelay(delay));
}

// Does nothing, because a rewarded video restarts the interstitial wait when it closes and not
// when it opens.
void AdvertiseManager::OnRewardedAdOpening() {}

void AdvertiseManager::OnRewardedAdFailedToShow(const platform::AdError& error) {
  platform::Log::Info("adverts: rewarded video failed to show ({})", error.message);
  LoadRewardedAd();
  // Dropped so that the caller hears of this showing only through its failure action.
  RewardedAd_ClosedAction = nullptr;
  RunOnce(RewardedAd_FailedAction);
}

// Marks the reward as earned and discards the early-close action, so the close that follows stays
// silent. The success action runs from its own timed routine, whether or not the video has closed
// by then.
void AdvertiseManager::OnUserEarnedReward() {
  rewardEarned_ = true;
  RewardedAd_ClosedAction = nullptr;
  StartRoutine(RewardedAd_SucceededInvokeDelay(kRewardDelaySeconds));
  if (OnRewardedAdRecordImpression) OnRewardedAdRecordImpression();
}

void AdvertiseManager::OnRewardedAdClosed() {
  rewardedAd.reset();
  LoadRewardedAd();
  RestartInterval();
  // LoadRewardedAd leaves the mark alone, so it still describes the video that just closed. One
  // closed after 10 of 30 seconds, with no reward, runs the early-close action here.
  if (!rewardEarned_) RunOnce(RewardedAd_ClosedAction);
}

}  // namespace spindle
