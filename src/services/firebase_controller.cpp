/*
 * Turns game events into named analytics events with fixed parameter names and passes them to the
 * engine's analytics client. Awake starts a dependency check whose answer reaches OnDependencies;
 * on success that sets firebaseIsReady and then tells the listeners. Most events are dropped while
 * the flag is unset, whereas the user id, user properties and the shop event go straight to the
 * client.
 */
#include "services/firebase_controller.h"

#include "platform/engine.h"
#include "platform/log/log.h"

namespace spindle {
namespace {

using Parameters = std::vector<platform::AnalyticsParameter>;

platform::AnalyticsClient& Client(platform::Engine& engine) {
  return engine.services().analytics();
}

// The text sent as the "result" of both kinds of advert event.
const char* Result(bool result) {
  return result ? "succeeded" : "failed";
}

}  // namespace

void FirebaseController::Awake() {
  SingletonComponent<FirebaseController>::Awake();
  // Returning here means a duplicate never starts a second dependency check.
  if (gameObject().destroyRequested()) return;  // a duplicate
  platform::Ref<FirebaseController> self(this);
  engine().services().analytics().CheckAndFixDependencies([self](platform::DependencyStatus s) {
    if (self)
      self->OnDependencies(s == platform::DependencyStatus::Available,
                           platform::DependencyStatusName(s));
  });
}

void FirebaseController::OnDependencies(bool available, const char* statusName) {
  if (!available) {
    platform::Log::Error("Could not resolve all analytics dependencies: {}", statusName);
    // The flag stays unset and no new check is started here, so the gated events go on being
    // dropped.
    return;
  }
  // Set before the listeners run, so events they log already pass the gate. The list is invoked
  // only at this point; code that subscribes later has to ask IsReady instead.
  firebaseIsReady = true;
  if (OnFirebaseReady.size() > 0) OnFirebaseReady.Invoke();
}

// Read when the event is logged, so it tells the connection at that moment and not at the time of
// the advert request.
std::string FirebaseController::Internet() const {
  return engine().application().internetReachability() ==
                 platform::Application::Reachability::NotReachable
             ? "no"
             : "yes";
}

void FirebaseController::SetUserId(const std::string& userId) {
  Client(engine()).SetUserId(userId);
}

void FirebaseController::SetUserProperty(const std::string& key, const std::string& value) {
  Client(engine()).SetUserProperty(key, value);
}

void FirebaseController::LogEventStageComplete(const std::string& name) {
  if (!firebaseIsReady) return;
  Client(engine()).LogEvent("stage_complete", Parameters{{"name", name}});
}

void FirebaseController::LogEventLevelComplete(int level, float accuracy, float duration,
                                               bool start) {
  if (!firebaseIsReady) return;
  // The level goes out as text and the two measures as doubles: finishing level 12 sends "12" with
  // the action "finish".
  Client(engine()).LogEvent("level_completed", Parameters{{"level", std::to_string(level)},
                                                  {"accuracy", static_cast<double>(accuracy)},
                                                  {"action", start ? "start" : "finish"},
                                                  {"duration", static_cast<double>(duration)}});
}

void FirebaseController::LogEventInterstitialAd(const std::string& position, bool result) {
  if (!firebaseIsReady) return;
  Client(engine()).LogEvent("interstitial_ad",
                    Parameters{{"position", position}, {"result", Result(result)},
                               {"internet", Internet()}});
}

void FirebaseController::LogEventRewardedAd(const std::string& position, bool result) {
  if (!firebaseIsReady) return;
  Client(engine()).LogEvent("rewarded_ad", Parameters{{"position", position},
                                              {"result", Result(result)},
                                              {"internet", Internet()}});
}

void FirebaseController::LogEventUnlock(const std::string& type, const std::string& id,
                                        const std::string& currency) {
  if (!firebaseIsReady) return;
  Client(engine()).LogEvent("unlock", Parameters{{"type", type}, {"id", id}, {"currency", currency}});
}

void FirebaseController::LogEventEnterShop() {
  Client(engine()).LogEvent("shop_view");
}

}  // namespace spindle
