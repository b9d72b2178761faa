#include "services/firebase_controller.h"

#include "platform/engine.h"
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

void FirebaseController::LogEventLevelComplete(int level, float accuracy, float duration,
                                               bool start) {
  platform::Log::Info("analytics: level_completed level={} accuracy={} action={} duration={}",
                      level, accuracy, start ? "start" : "finish", duration);
}

void FirebaseController::LogEventRewardedAd(const std::string& position, bool result) {
  const bool online = engine().application().internetReachability() !=
                      platform::Application::Reachability::NotReachable;
  platform::Log::Info("analytics: rewarded_ad position={} result={} internet={}", position,
                      result ? "succeeded" : "failed", online ? "yes" : "no");
}

}  // namespace spindle
