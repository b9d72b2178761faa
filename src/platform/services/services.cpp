/*
 * Builds the local clients from the settings, gives them a shared clock and ticks them each frame.
 * The clock is the wall time at construction plus the engine's real time since.
 */
#include "platform/services/services.h"

#include <chrono>

#include "platform/app/application.h"
#include "platform/services/local_ad_client.h"
#include "platform/services/local_analytics_client.h"
#include "platform/services/local_remote_config_client.h"
#include "platform/time/time.h"

namespace platform {

Services::Services(const Time& time, Application& application, ServiceSettings settings)
    : time_(time),
      settings_(std::move(settings)),
      startEpoch_(std::chrono::duration<double>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count()) {
  if (!settings_.online) application.SetInternetReachability(Application::Reachability::NotReachable);
  // Captures `this`, so the clients' clock relies on this object staying at its address; copying
  // is deleted.
  auto now = [this] { return Now(); };
  ads_ = std::make_unique<LocalAdClient>(time, application, adScreen_, settings_.adverts);
  analytics_ = std::make_unique<LocalAnalyticsClient>(
      application.persistentDataPath() / settings_.analytics.file, settings_.analytics.dependencies,
      now);
  remoteConfig_ =
      std::make_unique<LocalRemoteConfigClient>(time, application, settings_.remoteConfig, now);
}

Services::~Services() = default;

DateTime Services::Now() const {
  return {startEpoch_ + time_.realtimeSinceStartup()};
}

void Services::Tick() {
  // Comes before the clients, so a toast shown by a remote configuration callback in this Tick
  // keeps its full time.
  toastScreen_.Advance(time_.unscaledDeltaTime());
  ads_->Tick();
  analytics_->Tick();
  remoteConfig_->Tick();
}

}  // namespace platform
