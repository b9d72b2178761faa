#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/action.h"
#include "game/singleton_component.h"
#include "platform/services/analytics_client.h"
#include "platform/services/remote_config_client.h"

namespace spindle {

// The game's tunable numbers, one set per engine, read directly where they are used:
// the advert timings, the reload back-off bounds, three money amounts and the rate-prompt
// levels. Built-in until the controller's Initialize loads what the last run cached.
struct RemoteConfigValues {
  static constexpr float kDefaultInterstitialInterval = 75;
  static constexpr float kDefaultInterstitialStartDelay = 30;
  static constexpr float kDefaultMinReloadFailedDelay = 2;
  static constexpr float kDefaultMaxReloadFailedDelay = 128;
  static constexpr const char* kDefaultShowRateLevelData = "2|5|10|20";
  static constexpr int32_t kDefaultMaxRewardedCash = 200;

  // Seconds after the advert client has started before the first interstitial may show.
  float interstitialAd_Interval = kDefaultInterstitialInterval;
  // Seconds after each advert before the next interstitial may show.
  float interstitialAd_StartDelay = kDefaultInterstitialStartDelay;
  // Bounds of the reload back-off, in seconds.
  float interstitialAd_MinReloadFailedDelay = kDefaultMinReloadFailedDelay;
  float interstitialAd_MaxReloadFailedDelay = kDefaultMaxReloadFailedDelay;
  float rewardedAd_MinReloadFailedDelay = kDefaultMinReloadFailedDelay;
  float rewardedAd_MaxReloadFailedDelay = kDefaultMaxReloadFailedDelay;
  // Never fetched, never stored.
  int32_t maxRewardedCash = kDefaultMaxRewardedCash;  // the reward at 100 %
  int32_t unlockColorCash = 1000;                     // price of a colour palette
  int32_t unlockDecalCash = 1000;                     // price of a decal pack
  // The level numbers at which the rate prompt is offered; empty until Initialize.
  std::vector<int> showRateLevels;
  // The rate-prompt levels as fetched or cached: numbers between bars.
  std::string showRateLevelData = kDefaultShowRateLevelData;
};

// Fills its engine's RemoteConfigValues: Initialize loads the values the last run cached,
// hands them to the remote configuration service as its defaults and fetches; fresh values
// are copied in and cached for the next run.
class RemoteConfigController : public SingletonComponent<RemoteConfigController> {
 public:
  // `engine`'s values, made built-in on first use.
  static RemoteConfigValues& values(platform::Engine& engine);

  // Runs after every fetch, whatever its outcome.
  Action OnFetchDone;
  // Fetched values have been copied in at least once this run.
  bool isDataFetched = false;
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

  void Initialize();
  void FetchDataAsync();

 private:
  void LoadData();
  void SaveData();
  void GetShowRateLevels();
  void RefrectProperties();
  void FetchComplete(platform::FetchTaskEnd task);
};

}  // namespace spindle
