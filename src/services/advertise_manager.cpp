#include "services/advertise_manager.h"

namespace spindle {

void AdvertiseManager::ShowInterstitialAd(Action close, Action succeeded, Action failed) {
  if (interstitialDue && !interstitialReady) {
    if (failed) failed();
  } else if (interstitialDue) {
    if (OnInterstitialAdRecordImpression) OnInterstitialAdRecordImpression();
    if (succeeded) succeeded();
  }
  if (close) close();
}

void AdvertiseManager::ShowRewardedAd(Action succeeded, Action failed) {
  if (!rewardedReady || rewardedClosedEarly) {
    if (failed) failed();
    return;
  }
  if (OnRewardedAdRecordImpression) OnRewardedAdRecordImpression();
  if (succeeded) succeeded();
}

}  // namespace spindle
