#include "services/firebase_controller.h"

#include "platform/log/log.h"

namespace spindle {

void FirebaseController::Start() {
  if (firebaseIsReady) return;
  firebaseIsReady = true;
  platform::Log::Info("analytics: ready");
  OnFirebaseReady.Invoke();
}

void FirebaseController::SetUserId(const std::string& id) {
  userId_ = id;
  platform::Log::Info("analytics: user id {}", id);
}

void FirebaseController::SetUserProperty(const std::string& key, const std::string& value) {
  properties_[key] = value;
  platform::Log::Info("analytics: user property {} = {}", key, value);
}

void FirebaseController::LogEventInterstitialAd(const std::string& position, bool result) {
  platform::Log::Info("analytics: interstitial_ad position={} result={}", position,
                      result ? "succeeded" : "failed");
}

}  // namespace spindle
