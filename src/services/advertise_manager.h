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

  bool interstitialDue = false;    // an interstitial is due by the schedule
  bool interstitialReady = false;  // one is loaded
};

}  // namespace spindle
