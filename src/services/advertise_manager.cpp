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

}  // namespace spindle
