#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "game/action.h"
#include "game/singleton_component.h"
#include "platform/routine/routine.h"
#include "platform/services/ad_client.h"

namespace spindle {

struct RemoteConfigValues;

// The advert scheduler: keeps one interstitial and one rewarded video loaded (reloading with
// an exponential back-off after failures), opens the interstitial gate by timed waits, shows
// adverts on request and reports their outcome to the caller's actions. Its timings are the
// remote settings of RemoteConfigController, read when each wait starts.
class AdvertiseManager : public SingletonComponent<AdvertiseManager> {
 public:
  // The ad unit ids handed to the advert client; empty ones take the build's (the engine's
  // settings) when the manager wakes.
  std::string ad_id_interstitial;
  std::string ad_id_rewarded;

  // Made once the client has started; the interstitial is reused for every load, the
  // rewarded video replaced at every load.
  std::unique_ptr<platform::InterstitialAd> interstitialAd;
  std::unique_ptr<platform::RewardedAd> rewardedAd;

  // The callers' actions for the advert being shown; each is cleared once it has run.
  Action InterstitialAd_CloseAction;
  Action InterstitialAd_SucceededAction;
  Action InterstitialAd_FailedAction;
  Action RewardedAd_SucceededAction;
  Action RewardedAd_FailedAction;
  // Runs when the player closes the video before earning its reward (neither of the two
  // above runs then), so the caller can take touches again.
  Action RewardedAd_ClosedAction;

  // The interstitial gate: an interstitial may be shown now.
  bool doneAdInterval = false;
  // Consecutive load failures since the last successful load.
  int32_t interstitialRetryAttempt = 0;
  int32_t rewardedRetryAttempt = 0;

  // Run when an interstitial records an impression, and when the player earns a video's
  // reward (the level flow counts them).
  Action OnInterstitialAdRecordImpression;
  Action OnRewardedAdRecordImpression;

  // `close` runs exactly once: at once when no interstitial is due or none is loaded,
  // otherwise one frame after the advert closed or failed to show. `succeeded` runs when the
  // shown advert records an impression; `failed` when one was due but not loaded (at once,
  // before `close`) or when it failed to show (one frame later, before `close`).
  void ShowInterstitialAd(Action close, Action succeeded, Action failed);
  // `succeeded` runs 0.2 s of real time after the reward was earned; `failed` at once when no
  // video is loaded (after a toast) or when it fails to show; `closedEarly` when the player
  // closes it before the reward.
  void ShowRewardedAd(Action succeeded, Action failed, Action closedEarly = {});
  bool IsRewardedReady() const;

  static constexpr float kRewardDelaySeconds = 0.2f;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // This engine's advert timings and back-off bounds.
  const RemoteConfigValues& config() const;
  void OnClientStarted();
  void RequestInterstitialAd();
  void LoadInterstitialAd();
  void LoadRewardedAd();

  platform::Routine WaitAdsStartDelay();
  platform::Routine WaitEndAdsInterval();
  platform::Routine LoadInterstitialAdDelay(float delay);
  platform::Routine LoadRewardedAdDelay(float delay);
  platform::Routine InterstitialAd_Closed_InvokeDelay();
  platform::Routine InterstitialAd_Failed_InvokeDelay();
  platform::Routine RewardedAd_SucceededInvokeDelay(float realtimeDelay);

  void OnAdInterstitialLoaded();
  void OnInterstitialAdFailedToLoad(const platform::AdError& error);
  void OnInterstitialAdOpening();
  void OnInterstitialAdClosed();
  void OnInterstitialAdFailedToShow(const platform::AdError& error);
  void OnAdDidRecordImpression();
  void OnRewardedAdLoaded();
  void OnRewardedAdFailedToLoad(const platform::AdError& error);
  void OnRewardedAdOpening();
  void OnRewardedAdFailedToShow(const platform::AdError& error);
  void OnUserEarnedReward();
  void OnRewardedAdClosed();

  // Gate closed, then opened again after the start-delay wait.
  void RestartInterval();

  bool rewardEarned_ = false;  // by the video being shown
};

// Runs `action` if it is set, after clearing the field it came from.
void RunOnce(Action& action);

}  // namespace spindle
