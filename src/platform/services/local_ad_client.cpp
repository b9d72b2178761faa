#include "platform/services/local_ad_client.h"

#include <random>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/app/application.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace platform {

// What the client and its advert objects share; the objects hold it weakly, so an object
// that outlives its client (or the reverse) is harmless.
struct LocalAdClient::Core {
  struct Pending {
    double at;
    std::function<void()> deliver;
  };

  const Time& time;
  const Application& application;
  AdScreen& screen;
  ServiceSettings::Adverts settings;
  std::mt19937 random;
  bool started = false;
  std::vector<Pending> pending;
  std::unordered_set<uint64_t> live;  // objects not yet destroyed
  uint64_t nextId = 1;

  Core(const Time& t, const Application& a, AdScreen& s, ServiceSettings::Adverts adverts)
      : time(t), application(a), screen(s), settings(std::move(adverts)), random(settings.seed) {}

  void Post(double delay, std::function<void()> deliver) {
    pending.push_back({time.realtimeSinceStartup() + delay, std::move(deliver)});
  }

  // Whether the next load fills: online, and by the fill rate.
  bool Fills(AdError& error) {
    if (application.internetReachability() == Application::Reachability::NotReachable) {
      error = {2, "no network connection"};
      return false;
    }
    const double draw = static_cast<double>(random() >> 8) / static_cast<double>(1u << 24);
    if (draw < settings.fillRate) return true;
    error = {3, "no fill"};
    return false;
  }
};

namespace {

using Core = LocalAdClient::Core;

// The load, show and destroy of either kind of advert; `Ad` is the advert object (holding the
// handlers) and `kind` what it shows as.
template <class Ad>
class LocalAd final : public Ad {
 public:
  LocalAd(std::shared_ptr<Core> core, std::string unitId, AdScreen::Kind kind)
      : core_(core), unitId_(std::move(unitId)), kind_(kind), id_(core->nextId++) {
    core->live.insert(id_);
  }
  ~LocalAd() override { Destroy(); }

  void Load() override {
    auto core = core_.lock();
    if (!core || loading_) return;
    if (!core->started) {
      Later(0, [](LocalAd& ad) { ad.FailLoad({1, "the advert client has not started"}); });
      return;
    }
    loading_ = true;
    Later(core->settings.latency, [](LocalAd& ad) {
      ad.loading_ = false;
      AdError error;
      auto c = ad.core_.lock();
      if (c && c->Fills(error)) {
        ad.loaded_ = true;
        Log::Info("adverts: {} loaded", ad.unitId_);
        if (auto handler = ad.OnAdLoaded) handler();
      } else {
        ad.FailLoad(error);
      }
    });
  }

  bool IsLoaded() const override { return loaded_ && !destroyed_; }

  void Show() override {
    auto core = core_.lock();
    if (!core) return;
    if (!IsLoaded() || core->screen.isOpen()) {
      const AdError error = IsLoaded() ? AdError{4, "another advert is on the screen"}
                                       : AdError{5, "no advert is loaded"};
      Later(0, [error](LocalAd& ad) {
        Log::Info("adverts: {} failed to show: {}", ad.unitId_, error.message);
        if (auto handler = ad.OnAdFailedToShow) handler(error);
      });
      return;
    }
    loaded_ = false;  // an advert shows once; it is loaded again for the next
    Later(0, [](LocalAd& ad) { ad.Open(); });
  }

  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    if (auto core = core_.lock()) core->live.erase(id_);
  }

 private:
  // Runs `step` on this object after `delay` seconds, unless it has been destroyed by then.
  template <class Step>
  void Later(double delay, Step step) {
    auto core = core_.lock();
    if (!core) return;
    std::weak_ptr<Core> weak = core;
    core->Post(delay, [weak, self = this, id = id_, step] {
      auto c = weak.lock();
      if (c && c->live.count(id)) step(*self);
    });
  }

  void FailLoad(const AdError& error) {
    Log::Info("adverts: {} failed to load: {}", unitId_, error.message);
    if (auto handler = this->OnAdFailedToLoad) handler(error);
  }

  void Open() {
    auto core = core_.lock();
    if (!core) return;
    Log::Info("adverts: {} opens", unitId_);
    std::weak_ptr<Core> weak = core;
    const uint64_t id = id_;
    // The screen's reports come back as events on the next Tick, to this object if it is
    // still there.
    auto report = [weak, self = this, id](auto member) {
      auto c = weak.lock();
      if (!c) return;
      c->Post(0, [weak, self, id, member] {
        auto live = weak.lock();
        if (live && live->live.count(id))
          if (auto handler = self->*member) handler();
      });
    };
    std::function<void()> earned, closed = [report] { report(&Ad::OnAdClosed); };
    if constexpr (requires { &Ad::OnUserEarnedReward; })
      earned = [report] { report(&Ad::OnUserEarnedReward); };
    core->screen.Open(kind_, core->settings.videoSeconds, earned, closed);
    if (auto handler = this->OnAdOpening) handler();
    if constexpr (requires { &Ad::OnAdDidRecordImpression; })
      if (core->live.count(id))
        if (auto handler = this->OnAdDidRecordImpression) handler();
  }

  std::weak_ptr<Core> core_;
  std::string unitId_;
  AdScreen::Kind kind_;
  uint64_t id_;
  bool loading_ = false;
  bool loaded_ = false;
  bool destroyed_ = false;
};

}  // namespace

LocalAdClient::LocalAdClient(const Time& time, const Application& application, AdScreen& screen,
                             ServiceSettings::Adverts settings)
    : core_(std::make_shared<Core>(time, application, screen, std::move(settings))) {}

LocalAdClient::~LocalAdClient() = default;

void LocalAdClient::Initialize(std::function<void()> done) {
  std::weak_ptr<Core> weak = core_;
  core_->Post(core_->settings.startDelay, [weak, done = std::move(done)] {
    auto core = weak.lock();
    if (!core) return;
    core->started = true;
    Log::Info("adverts: the local advert client has started");
    if (done) done();
  });
}

std::unique_ptr<InterstitialAd> LocalAdClient::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<LocalAd<InterstitialAd>>(core_, unitId, AdScreen::Kind::Interstitial);
}

std::unique_ptr<RewardedAd> LocalAdClient::CreateRewarded(const std::string& unitId) {
  return std::make_unique<LocalAd<RewardedAd>>(core_, unitId, AdScreen::Kind::RewardedVideo);
}

void LocalAdClient::Tick() {
  core_->screen.Advance(core_->time.unscaledDeltaTime());
  // What is due now, in the order it was posted; what these deliveries post waits a Tick.
  const double now = core_->time.realtimeSinceStartup();
  std::vector<Core::Pending> due;
  std::erase_if(core_->pending, [&](Core::Pending& p) {
    if (p.at > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  auto keep = core_;  // a delivery may replace this client
  for (Core::Pending& p : due) p.deliver();
}

}  // namespace platform
