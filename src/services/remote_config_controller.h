#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/action.h"
#include "game/singleton_component.h"
#include "platform/services/analytics_client.h"
#include "platform/services/remote_config_client.h"

namespace spindle {

// The game's tunable numbers, read directly by the Parts that use them: the advert timings,
// the reload back-off bounds, three money amounts and the rate-prompt levels. Initialize
// loads the values the last run cached, hands them to the remote configuration service as
// its defaults and fetches; fresh values are copied in and cached for the next run.
class RemoteConfigController : public SingletonComponent<RemoteConfigController> {
 public:
  static constexpr float kDefaultInterstitialInterval = 75;
  static constexpr float kDefaultInterstitialStartDelay = 30;
  static constexpr float kDefaultMinReloadFailedDelay = 2;
  static constexpr float kDefaultMaxReloadFailedDelay = 128;
  static constexpr const char* kDefaultShowRateLevelData = "2|5|10|20";

  // Seconds after the advert client has started before the first interstitial may show.
  static inline float interstitialAd_Interval = kDefaultInterstitialInterval;
  // Seconds after each advert before the next interstitial may show.
  static inline float interstitialAd_StartDelay = kDefaultInterstitialStartDelay;
  // Bounds of the reload back-off, in seconds.
  static inline float interstitialAd_MinReloadFailedDelay = kDefaultMinReloadFailedDelay;
  static inline float interstitialAd_MaxReloadFailedDelay = kDefaultMaxReloadFailedDelay;
  static inline float rewardedAd_MinReloadFailedDelay = kDefaultMinReloadFailedDelay;
  static inline float rewardedAd_MaxReloadFailedDelay = kDefaultMaxReloadFailedDelay;
  // Never fetched, never stored.
  static constexpr int32_t kDefaultMaxRewardedCash = 200;
  static inline int32_t maxRewardedCash = kDefaultMaxRewardedCash;  // the reward at 100 %
  static inline int32_t unlockColorCash = 1000;  // price of a colour palette
  static inline int32_t unlockDecalCash = 1000;  // price of a decal pack
  // The level numbers at which the rate prompt is offered; empty until Initialize.
  static inline std::vector<int> showRateLevels;

  // The built-in values again (a new engine, a new test).
  static void ResetStatics();
  static const std::string& showRateLevelText() { return showRateLevelData; }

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
  static void GetShowRateLevels();
  void RefrectProperties();
  void FetchComplete(platform::FetchTaskEnd task);

  static inline std::string showRateLevelData = kDefaultShowRateLevelData;
};

}  // namespace spindle
