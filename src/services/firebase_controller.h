#pragma once

#include <string>

#include "game/action.h"
#include "game/singleton_component.h"

namespace spindle {

// The game's front to the analytics service: ready once the service's dependency check
// reports them available; one operation per kind of event, so the event vocabulary lives
// here and callers pass only their values.
class FirebaseController : public SingletonComponent<FirebaseController> {
 public:
  // The service's dependencies are available; set once, never cleared.
  bool firebaseIsReady = false;
  // Run once, when the controller becomes ready; listeners add themselves.
  ActionList OnFirebaseReady;

  bool IsReady() const { return firebaseIsReady; }
  void SetUserId(const std::string& userId);
  void SetUserProperty(const std::string& key, const std::string& value);

  // Dropped (not queued) until the service is ready.
  void LogEventStageComplete(const std::string& name);
  // "level_completed": the level, the accuracy in percent, the real seconds the level took,
  // and "start" or "finish".
  void LogEventLevelComplete(int level, float accuracy, float duration, bool start);
  // Where the advert was asked for ("next", "x3_cash", ...) and its outcome.
  void LogEventInterstitialAd(const std::string& position, bool result);
  void LogEventRewardedAd(const std::string& position, bool result);
  void LogEventUnlock(const std::string& type, const std::string& id, const std::string& currency);
  // Sent whether or not the service is ready.
  void LogEventEnterShop();

 protected:
  // Starts the dependency check.
  void Awake() override;

 private:
  void OnDependencies(bool available, const char* statusName);
  std::string Internet() const;
};

}  // namespace spindle
