/*
 * Drives the local advert client through loading, showing and closing on the engine's clock, and
 * compares the events it raises with the expected ones. Start builds the client on the fixture's
 * screen, Watch turns an advert's callbacks into strings in the shared event list, and Run
 * advances the time in which they arrive. A test calls Start before it creates an advert, and
 * clears the list where earlier entries would get in the way.
 */
#include "platform/services/local_ad_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/engine_test.h"

namespace {

using platform::AdScreen;

// The local advert client on the engine's clock, with its events recorded in order.
class LocalAdClientTest : public testing_support::EngineTest {
 protected:
  void Start(float fillRate = 1) {
    platform::ServiceSettings::Adverts settings;
    settings.fillRate = fillRate;
    settings.videoSeconds = 3;
    client = std::make_unique<platform::LocalAdClient>(engine->time(), engine->application(),
                                                       screen, settings);
    client->Initialize([this] { events.push_back("started"); });
  }
  // Frames of 1/60 s, ticking the client first as the engine ticks its own.
  void Run(double seconds) {
    // The cast truncates and the product can land just under a whole number, so adding 0.5 rounds
    // to the nearest frame: 0.1 s gives 6 frames, 2.1 s gives 126.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
      engine->Frame(kFrame);
      client->Tick();
    }
  }
  template <class Ad>
  std::unique_ptr<Ad> Watch(std::unique_ptr<Ad> ad) {
    ad->OnAdLoaded = [this] { events.push_back("loaded"); };
    ad->OnAdFailedToLoad = [this](const platform::AdError& e) {
      events.push_back("failed to load: " + e.message);
    };
    ad->OnAdOpening = [this] { events.push_back("opening"); };
    ad->OnAdClosed = [this] { events.push_back("closed"); };
    ad->OnAdFailedToShow = [this](const platform::AdError&) { events.push_back("failed to show"); };
    // Chosen at compile time by whether the advert type has a reward callback. A rewarded advert
    // therefore never logs "impression", which is why the video test does not expect it.
    if constexpr (requires { ad->OnUserEarnedReward; })
      ad->OnUserEarnedReward = [this] { events.push_back("earned"); };
    else
      ad->OnAdDidRecordImpression = [this] { events.push_back("impression"); };
    return ad;
  }

  // Declared before the client, so it is destroyed after it.
  AdScreen screen;
  std::unique_ptr<platform::LocalAdClient> client;
  std::vector<std::string> events;
  using Events = std::vector<std::string>;
};

TEST_F(LocalAdClientTest, InterstitialLoadsAfterTheStartAndShowsUntilClosed) {
  Start();
  auto ad = Watch(client->CreateInterstitial("unit"));
  ad->Load();  // too early: the client has not started
  Run(2.2);
  // The early load is not held until the start: it fails, and a second Load is needed.
  EXPECT_EQ(events, (Events{"failed to load: the advert client has not started", "started"}));
  events.clear();
  ad->Load();
  Run(0.6);
  EXPECT_EQ(events, Events{"loaded"});
  ASSERT_TRUE(ad->IsLoaded());
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // shown once, loaded again for the next
  Run(0.1);
  EXPECT_EQ(events, (Events{"loaded", "opening", "impression"}));
  EXPECT_EQ(screen.kind(), AdScreen::Kind::Interstitial);
  Run(10);
  EXPECT_TRUE(screen.isOpen());  // until the player closes it
  screen.Close();
  Run(0.1);
  EXPECT_EQ(events.back(), "closed");
  ad->Show();  // nothing loaded
  Run(0.1);
  EXPECT_EQ(events.back(), "failed to show");
}

TEST_F(LocalAdClientTest, VideoEarnsOnlyWhenWatchedToTheEnd) {
  Start();
  Run(2.1);
  for (const bool toTheEnd : {true, false}) {
    SCOPED_TRACE(toTheEnd ? "watched" : "closed early");
    events.clear();
    auto ad = Watch(client->CreateRewarded("unit"));
    ad->Load();
    Run(0.6);
    ad->Show();
    // 3.1 s outlasts the 3 s video, which then closes without a call to Close; 1 s leaves it
    // unfinished.
    Run(toTheEnd ? 3.1 : 1);
    if (!toTheEnd) screen.Close();
    Run(0.1);
    EXPECT_EQ(events, toTheEnd ? (Events{"loaded", "opening", "earned", "closed"})
                               : (Events{"loaded", "opening", "closed"}));
    EXPECT_FALSE(screen.isOpen());
  }
}

TEST_F(LocalAdClientTest, NoFillOrNoInternetFailsTheLoad) {
  Start(0);
  Run(2.1);
  auto ad = Watch(client->CreateInterstitial("unit"));
  ad->Load();
  Run(0.6);
  EXPECT_EQ(events.back(), "failed to load: no fill");
  // A new client with full fill, so that only the lost connection can fail the load.
  Start(1);
  engine->application().SetInternetReachability(platform::Application::Reachability::NotReachable);
  Run(2.1);
  ad = Watch(client->CreateInterstitial("unit"));
  ad->Load();
  Run(0.6);
  EXPECT_EQ(events.back(), "failed to load: no network connection");
}

TEST_F(LocalAdClientTest, DestroyedOrDroppedAdvertsRaiseNothingMore) {
  Start();
  Run(2.1);
  auto interstitial = Watch(client->CreateInterstitial("unit"));
  auto video = Watch(client->CreateRewarded("unit"));
  interstitial->Load();
  video->Load();
  interstitial->Destroy();
  video.reset();
  // Drops what came before, "started" included; the 1 s that follows is longer than the 0.6 s in
  // which other tests see a load finish.
  events.clear();
  Run(1);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(interstitial->IsLoaded());
}

}  // namespace
