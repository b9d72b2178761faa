#pragma once

#include <memory>

#include "platform/services/ad_client.h"
#include "platform/services/ad_screen.h"
#include "platform/services/service_settings.h"

namespace platform {

class Application;
class Time;

// The advert network played locally: it starts after a delay; a load succeeds by the fill
// rate after the latency (and fails with no internet); showing an advert opens the AdScreen,
// which the player closes; a video earns its reward only when it has played to its end.
// Every callback waits for the next Tick, on the engine's real-time clock.
class LocalAdClient final : public AdClient {
 public:
  LocalAdClient(const Time& time, const Application& application, AdScreen& screen,
                ServiceSettings::Adverts settings);
  ~LocalAdClient() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;
  void Tick() override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace platform
