#pragma once

#include <memory>

#include "platform/services/ad_client.h"
#include "platform/services/ad_screen.h"
#include "platform/services/analytics_client.h"
#include "platform/services/date_time.h"
#include "platform/services/remote_config_client.h"
#include "platform/services/service_settings.h"
#include "platform/services/toast_screen.h"

namespace platform {

class Application;
class Time;

// The online services of one engine: the advert, analytics and remote configuration clients
// (local stand-ins unless a test plugs in its own), the toast, and the full-screen advert
// that the local advert client shows. The engine ticks them at the start of every frame,
// which is where their callbacks reach the game.
class Services {
 public:
  Services(const Time& time, Application& application, ServiceSettings settings);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;
  ~Services();

  AdClient& ads() { return *ads_; }
  AnalyticsClient& analytics() { return *analytics_; }
  RemoteConfigClient& remoteConfig() { return *remoteConfig_; }
  Toaster& toaster() { return toastScreen_; }
  AdScreen& adScreen() { return adScreen_; }
  const ToastScreen& toastScreen() const { return toastScreen_; }
  const ServiceSettings& settings() const { return settings_; }

  // The wall clock as the services stamp things: the moment the engine started plus its real
  // time since, so a headless run's records follow its own clock.
  DateTime Now() const;

  // Replace a client (tests plug in scripted ones before the scene starts).
  void SetAdClient(std::unique_ptr<AdClient> client) { ads_ = std::move(client); }
  void SetAnalyticsClient(std::unique_ptr<AnalyticsClient> client) {
    analytics_ = std::move(client);
  }
  void SetRemoteConfigClient(std::unique_ptr<RemoteConfigClient> client) {
    remoteConfig_ = std::move(client);
  }

  void Tick();

 private:
  const Time& time_;
  ServiceSettings settings_;
  double startEpoch_;
  AdScreen adScreen_;
  ToastScreen toastScreen_;
  std::unique_ptr<AdClient> ads_;
  std::unique_ptr<AnalyticsClient> analytics_;
  std::unique_ptr<RemoteConfigClient> remoteConfig_;
};

}  // namespace platform
