#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// Why an advert did not load or show.
struct AdError {
  int code = 0;
  std::string message;
};

// An interstitial advert of the advert network: loaded, shown once, loaded again. Its events
// reach the game on the main thread, in the frame loop; an event handler may destroy the
// object that raised it.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void()> OnAdDidRecordImpression;

  // A plain request: no targeting, no extras.
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // No event comes after this.
  virtual void Destroy() = 0;
};

// A rewarded video: the reward is earned only by watching it to the end.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;

  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void()> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// The advert network's client. Nothing can be loaded before Initialize has reported back.
class AdClient {
 public:
  virtual ~AdClient() = default;
  // `done` runs on the main thread once the client has started.
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) = 0;
  // Once a frame, before the game's work: delivers what has come in since.
  virtual void Tick() {}
};

}  // namespace platform
