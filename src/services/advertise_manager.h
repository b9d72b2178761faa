#pragma once

#include "game/action.h"
#include "game/singleton_component.h"

namespace spindle {

// The advert scheduler: interstitials between levels, rewarded videos on request.
class AdvertiseManager : public SingletonComponent<AdvertiseManager> {
 public:
  // Runs when an interstitial records an impression.
  Action OnInterstitialAdRecordImpression;
  // Runs when the player earns a rewarded video's reward.
  Action OnRewardedAdRecordImpression;

  // Until the schedule is tuned by remote settings, no interstitial is ever due: `close`
  // runs at once. With one due but not loaded, `failed` runs, then `close`.
  void ShowInterstitialAd(Action close, Action succeeded, Action failed);

  // Shows a rewarded video. When one is loaded and watched to the end, the rewarded
  // impression hook runs, then `succeeded`; when none is loaded, `failed` runs. A player who
  // closes the video before earning the reward is reported through `failed` as well, so the
  // caller can take touches again (the caller cannot tell a closed video from no video).
  void ShowRewardedAd(Action succeeded, Action failed);

  bool interstitialDue = false;    // an interstitial is due by the schedule
  bool interstitialReady = false;  // one is loaded
  bool rewardedReady = false;      // a rewarded video is loaded
  // The player closes the next rewarded videos before the reward is earned.
  bool rewardedClosedEarly = false;
};

}  // namespace spindle
