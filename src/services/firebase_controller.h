#pragma once

#include <map>
#include <string>

#include "game/action.h"
#include "game/singleton_component.h"

namespace spindle {

// The analytics service: ready once its dependency check succeeds, then takes the user id,
// user properties and events.
class FirebaseController : public SingletonComponent<FirebaseController> {
 public:
  bool firebaseIsReady = false;
  // Runs once, when the service becomes ready.
  ActionList OnFirebaseReady;

  void SetUserId(const std::string& id);
  void SetUserProperty(const std::string& key, const std::string& value);
  void LogEventInterstitialAd(const std::string& position, bool result);
  // "level_completed": the level number, the accuracy in percent, the seconds of real time
  // the level took, and "start" or "finish".
  void LogEventLevelComplete(int level, float accuracy, float duration, bool start);
  // "rewarded_ad": where the video was asked for ("x3_cash", "skip", ...) and its outcome.
  void LogEventRewardedAd(const std::string& position, bool result);

  const std::string& userId() const { return userId_; }
  const std::map<std::string, std::string>& userProperties() const { return properties_; }

 protected:
  // The dependency check reports on the first frame.
  void Start() override;

 private:
  std::string userId_;
  std::map<std::string, std::string> properties_;
};

}  // namespace spindle
