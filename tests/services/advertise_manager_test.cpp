/*
 * Checks when adverts may be shown, which of the caller's actions run and in what order, and how
 * failed loads are tried again. The fixture puts a scripted client under the scheduler, and a test
 * raises the client's events by hand where a real advert would. A test starts the client first,
 * lets time pass until an advert is due, asks for it, raises events and then compares the recorded
 * actions. Waits stop just short of a limit and then step just past it, so both sides are seen.
 */
#include "services/advertise_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/remote_config_controller.h"
#include "support/case_name.h"
#include "support/engine_test.h"
#include "support/scripted_ad_client.h"

namespace {

using spindle::AdvertiseManager;
using spindle::RemoteConfigController;
using testing_support::ScriptedAdClient;

// The scheduler on a scripted advert client whose start the test reports; `events` records
// the callers' actions in the order they ran.
class AdvertiseManagerTest : public testing_support::EngineTest {
 protected:
  AdvertiseManagerTest() {
    auto owned = std::make_unique<ScriptedAdClient>(engine->time());
    // The raw pointer is taken before ownership moves to the services, and stays good while they
    // keep the client.
    client = owned.get();
    engine->services().SetAdClient(std::move(owned));
    // Comes after the client is in place, so that the scheduler's start finds the scripted one.
    ads = AdvertiseManager::Instance(*engine);
    Frames(1);  // its start asks the client to start
  }

  // The client reports it has started; both loads come in on the next frame.
  void StartClient() {
    client->FinishStarting();
    Frames(1);
  }
  spindle::Action Record(const std::string& what) {
    // The action holds the fixture's pointer and writes to its list, so it must not run after the
    // fixture is gone.
    return [this, what] { events.push_back(what); };
  }
  void AskInterstitial() {
    // The close action comes first here, while the rewarded call takes succeeded, failed and
    // early: the two orders are easy to mix up.
    ads->ShowInterstitialAd(Record("close"), Record("succeeded"), Record("failed"));
  }
  void AskVideo() { ads->ShowRewardedAd(Record("succeeded"), Record("failed"), Record("early")); }

  ScriptedAdClient* client = nullptr;
  AdvertiseManager* ads = nullptr;
  std::vector<std::string> events;
  using Events = std::vector<std::string>;
};

// A refused interstitial still runs its close action, so the caller can go on, while a refused
// video runs failed and tells the player why.
TEST_F(AdvertiseManagerTest, NothingIsShownBeforeTheClientHasStarted) {
  // Longer than the 75 s interval, so time alone doesn't open the gate.
  Seconds(100);
  AskInterstitial();
  EXPECT_EQ(events, Events{"close"});
  events.clear();
  AskVideo();
  EXPECT_EQ(events, Events{"failed"});
  EXPECT_EQ(engine->services().toastScreen().text(), "Rewarded video is loading, please wait");
  EXPECT_EQ(client->interstitial, nullptr);
}

TEST_F(AdvertiseManagerTest, FirstInterstitialComesAfterTheIntervalThenEveryStartDelay) {
  StartClient();
  Seconds(60);
  AskInterstitial();  // 60 s after the client started: not yet
  EXPECT_EQ(events, Events{"close"});
  EXPECT_EQ(client->interstitial->shows, 0);

  // 60 + 15.1 = 75.1 s since the start, just over the interval.
  Seconds(15.1);  // past 75 s
  events.clear();
  AskInterstitial();
  EXPECT_EQ(client->interstitial->shows, 1);
  // Showing by itself runs no action; they wait for the client's events.
  EXPECT_TRUE(events.empty());
  client->interstitial->Raise(&platform::InterstitialAd::OnAdOpening);
  client->interstitial->Raise(&platform::InterstitialAd::OnAdDidRecordImpression);
  EXPECT_EQ(events, Events{"succeeded"});
  client->interstitial->Raise(&platform::InterstitialAd::OnAdClosed);
  EXPECT_EQ(events, Events{"succeeded"});  // the close action waits a frame
  Frames(1);
  EXPECT_EQ(events, (Events{"succeeded", "close"}));

  // For 30 s after it opened, requests only close, however soon it was closed.
  Seconds(1.5);  // reloaded a second after closing
  ASSERT_TRUE(client->interstitial->IsLoaded());
  // With the frame and the 1.5 s before, about 28.5 s since the opening; the 1.6 s further down
  // take it to 30.1 s.
  Seconds(27);
  events.clear();
  AskInterstitial();
  EXPECT_EQ(events, Events{"close"});
  // Still one show, although a loaded advert was ready: it is the gate that refuses, not a lack of
  // stock.
  EXPECT_EQ(client->interstitial->shows, 1);
  Seconds(1.6);
  AskInterstitial();
  EXPECT_EQ(client->interstitial->shows, 2);
}

TEST_F(AdvertiseManagerTest, ClosingARewardedVideoKeepsInterstitialsAwayForTheStartDelay) {
  // Set before the client starts, so the first interstitial is due after 5 s and the test needn't
  // wait 75.
  RemoteConfigController::values(*engine).interstitialAd_Interval = 5;
  StartClient();
  Seconds(6);
  ASSERT_TRUE(ads->doneAdInterval);
  AskVideo();
  ASSERT_EQ(client->rewarded->shows, 1);
  client->rewarded->Raise(&platform::RewardedAd::OnAdClosed);
  EXPECT_FALSE(ads->doneAdInterval);
  Frames(1);  // the new video loads
  // One frame and 29.5 s after the close is still inside the 30 s; the further 0.6 s passes them.
  Seconds(29.5);
  events.clear();
  AskInterstitial();
  EXPECT_EQ(events, Events{"close"});
  Seconds(0.6);
  AskInterstitial();
  EXPECT_EQ(client->interstitial->shows, 1);
}

// With nothing loaded both actions run within the call itself. The gate stays open because no
// advert was shown, so the next request needn't wait another 30 s.
TEST_F(AdvertiseManagerTest, DueButNotLoadedRunsFailedThenCloseAtOnceAndKeepsTheGateOpen) {
  client->loadsSucceed = false;
  RemoteConfigController::values(*engine).interstitialAd_Interval = 1;
  StartClient();
  Seconds(1.1);
  AskInterstitial();
  EXPECT_EQ(events, (Events{"failed", "close"}));
  EXPECT_TRUE(ads->doneAdInterval);
  // All three empty: nothing happens.
  ads->ShowInterstitialAd({}, {}, {});
}

TEST_F(AdvertiseManagerTest, FailedShowRunsFailedThenCloseOneFrameLaterAndClosesTheGate) {
  RemoteConfigController::values(*engine).interstitialAd_Interval = 1;
  StartClient();
  Seconds(1.1);
  AskInterstitial();
  // Taken after the request and before the error, so the difference is the reload caused by the
  // failure.
  const size_t loadsBefore = client->interstitialLoads.size();
  client->interstitial->RaiseError(&platform::InterstitialAd::OnAdFailedToShow);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(client->interstitialLoads.size(), loadsBefore + 1);  // reloaded at once
  Frames(1);
  EXPECT_EQ(events, (Events{"failed", "close"}));
  // A failed show costs the same 30 s as one that opened: closed at 29.5 s, open at 30.1 s.
  Seconds(29.5);
  EXPECT_FALSE(ads->doneAdInterval);
  Seconds(0.6);
  EXPECT_TRUE(ads->doneAdInterval);
}

// The flag picks whose load times and retry counter the test reads; both kinds go through the same
// waits.
struct BackOffCase {
  const char* name;
  bool rewarded;
};

class BackOffTest : public AdvertiseManagerTest, public testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOffTest, ReloadsAfterDoublingWaitsUpToTheBound) {
  client->loadsSucceed = false;
  StartClient();
  // The eight waits add up to 382 s, and the extra second leaves room for the ninth load, the
  // first being made at the start.
  Seconds(2 + 4 + 8 + 16 + 32 + 64 + 128 + 128 + 1);
  const std::vector<double>& loads =
      GetParam().rewarded ? client->rewardedLoads : client->interstitialLoads;
  ASSERT_GE(loads.size(), 9u);
  const double expected[] = {2, 4, 8, 16, 32, 64, 128, 128};
  // Waits double from 2 s and stay at 128 s. Loads happen on frames, so each gap may be off by two
  // and a half frames of 1/60 s.
  for (size_t i = 0; i < 8; ++i)
    EXPECT_NEAR(loads[i + 1] - loads[i], expected[i], 2.5 / 60) << "after failure " << i + 1;
  const int attempts =
      GetParam().rewarded ? ads->rewardedRetryAttempt : ads->interstitialRetryAttempt;
  // The counter rises once per failure and, unlike the wait, doesn't stop at the bound.
  EXPECT_EQ(attempts, static_cast<int>(loads.size()));  // every load failed
}

INSTANTIATE_TEST_SUITE_P(Kinds, BackOffTest,
                         testing::Values(BackOffCase{"Interstitial", false},
                                         BackOffCase{"Rewarded", true}),
                         testing_support::CaseName());

TEST_F(AdvertiseManagerTest, EarnedRewardRunsTheHookAtOnceAndSucceededAfterRealTimeEvenWhenPaused) {
  int hooks = 0;
  ads->OnRewardedAdRecordImpression = [&] { ++hooks; };
  StartClient();
  ASSERT_TRUE(ads->IsRewardedReady());
  // Scaled time stands still from here on, so the wait before the reward can pass in real time
  // alone.
  engine->time().SetTimeScale(0);
  AskVideo();
  client->rewarded->Raise(&platform::RewardedAd::OnAdOpening);
  client->rewarded->Raise(&platform::RewardedAd::OnUserEarnedReward);
  EXPECT_EQ(hooks, 1);
  client->rewarded->Raise(&platform::RewardedAd::OnAdClosed);
  // Nothing yet after 0.15 s, and the action has run by 0.25 s. The hook, by contrast, ran as soon
  // as the reward was earned.
  Seconds(0.15);
  EXPECT_TRUE(events.empty());
  Seconds(0.1);
  EXPECT_EQ(events, Events{"succeeded"});
  Seconds(1);
  EXPECT_EQ(events, Events{"succeeded"});  // once
}

TEST_F(AdvertiseManagerTest, VideoClosedEarlyRunsNeitherActionNorTheHook) {
  int hooks = 0;
  ads->OnRewardedAdRecordImpression = [&] { ++hooks; };
  StartClient();
  AskVideo();
  const size_t loads = client->rewardedLoads.size();
  // Closing without an earned reward before it is what makes the video count as closed early.
  client->rewarded->Raise(&platform::RewardedAd::OnAdClosed);
  Seconds(1);
  EXPECT_EQ(events, Events{"early"});
  EXPECT_EQ(hooks, 0);
  // A new video is loading in place of the one closed (the allocator may give it the old
  // one's address, so its loads are counted).
  EXPECT_EQ(client->rewardedLoads.size(), loads + 1);
  EXPECT_TRUE(ads->IsRewardedReady());
}

TEST_F(AdvertiseManagerTest, VideoThatFailsToShowRunsFailedAtOnceAndReloads) {
  StartClient();
  AskVideo();
  // The failed action runs within the event, with no frame between, unlike an interstitial that
  // fails to show.
  client->rewarded->RaiseError(&platform::RewardedAd::OnAdFailedToShow);
  EXPECT_EQ(events, Events{"failed"});
  Frames(1);
  EXPECT_TRUE(ads->IsRewardedReady());
}

// The caller gets the same failed action as when a video is still loading; what differs is the
// toast, chosen by the reachability set here.
TEST_F(AdvertiseManagerTest, NoVideoWithNoInternetToastsTheConnection) {
  client->loadsSucceed = false;
  engine->application().SetInternetReachability(platform::Application::Reachability::NotReachable);
  StartClient();
  AskVideo();
  EXPECT_EQ(events, Events{"failed"});
  EXPECT_EQ(engine->services().toastScreen().text(), "Check your internet connection");
  EXPECT_TRUE(engine->services().toastScreen().isShowing());
}

TEST_F(AdvertiseManagerTest, DestroyingTheSchedulerDestroysItsInterstitial) {
  StartClient();
  // The scheduler goes with its object, so `ads` must not be used after this. The frame that
  // follows lets the destruction take effect before the calls are counted.
  scene().Destroy(&ads->gameObject());
  Frames(1);
  EXPECT_EQ(client->destroyCalls, 1);
}

}  // namespace
