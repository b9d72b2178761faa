#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/ad_client.h"
#include "platform/time/time.h"

namespace testing_support {

// An advert client the test drives: it starts when told, loads as `loadsSucceed` says on the
// next Tick, and raises each advert's other events when the test calls Raise. It keeps the
// real time of every load, by kind.
class ScriptedAdClient final : public platform::AdClient {
 public:
  template <class Ad>
  class Scripted final : public Ad {
   public:
    explicit Scripted(ScriptedAdClient& client) : client_(client), id_(client.nextId_++) {
      client.live_.push_back(id_);
    }
    ~Scripted() override { std::erase(client_.live_, id_); }

    void Load() override {
      loaded_ = false;
      client_.LoadedAt(this);
      client_.pending_.push_back([this, &client = client_, id = id_, ok = client_.loadsSucceed] {
        if (!client.Alive(id)) return;  // dropped by its owner meanwhile
        loaded_ = ok;
        if (ok)
          Raise(&Ad::OnAdLoaded);
        else
          RaiseError(&Ad::OnAdFailedToLoad);
      });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed; }
    void Show() override {
      ++shows;
      loaded_ = false;
    }
    void Destroy() override {
      destroyed = true;
      ++client_.destroyCalls;
    }

    // Calls a handler as the client would: a copy, so the handler may destroy this object.
    void Raise(std::function<void()> Ad::*event) {
      if (auto handler = this->*event) handler();
    }
    void RaiseError(std::function<void(const platform::AdError&)> Ad::*event) {
      if (auto handler = this->*event) handler({3, "scripted failure"});
    }
    void SetLoaded() { loaded_ = true; }

    int shows = 0;
    bool destroyed = false;

   private:
    ScriptedAdClient& client_;
    uint64_t id_;
    bool loaded_ = false;
  };
  using Interstitial = Scripted<platform::InterstitialAd>;
  using Rewarded = Scripted<platform::RewardedAd>;

  explicit ScriptedAdClient(const platform::Time& time) : time_(time) {}

  void Initialize(std::function<void()> done) override { started_ = std::move(done); }
  // The client reports it has started.
  void FinishStarting() {
    if (auto done = std::exchange(started_, nullptr)) done();
  }
  std::unique_ptr<platform::InterstitialAd> CreateInterstitial(const std::string&) override {
    auto ad = std::make_unique<Interstitial>(*this);
    interstitial = ad.get();
    return ad;
  }
  std::unique_ptr<platform::RewardedAd> CreateRewarded(const std::string&) override {
    auto ad = std::make_unique<Rewarded>(*this);
    rewarded = ad.get();
    return ad;
  }
  void Tick() override {
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& deliver : due) {
      if (deliver) deliver();
    }
  }

  bool Alive(uint64_t id) const { return std::find(live_.begin(), live_.end(), id) != live_.end(); }

  bool loadsSucceed = true;  // for the loads to come
  Interstitial* interstitial = nullptr;  // the last made
  Rewarded* rewarded = nullptr;
  std::vector<double> interstitialLoads, rewardedLoads;  // real times of the Load calls
  int destroyCalls = 0;

 private:
  void LoadedAt(platform::InterstitialAd*) { interstitialLoads.push_back(time_.realtimeSinceStartup()); }
  void LoadedAt(platform::RewardedAd*) { rewardedLoads.push_back(time_.realtimeSinceStartup()); }

  const platform::Time& time_;
  std::function<void()> started_;
  std::vector<std::function<void()>> pending_;
  std::vector<uint64_t> live_;  // the objects not yet dropped
  uint64_t nextId_ = 1;
};

}  // namespace testing_support
