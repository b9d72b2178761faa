/*
 * Runs the remote configuration controller against a client whose server is a JSON file, and
 * checks which value wins: the built-in one, one cached by an earlier run or one just fetched.
 * Serve writes the server's answer, Relaunch starts a new engine with a new client and controller,
 * and InitializeAndFetch lets the fetch end and saves the preferences. The preferences are what
 * carries values from one run to the next, so a test of several runs must finish one with
 * InitializeAndFetch before it relaunches.
 */
#include "services/remote_config_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/local_remote_config_client.h"
#include "support/case_name.h"
#include "support/engine_test.h"

namespace {

using platform::Log;
using spindle::RemoteConfigController;

// The controller on the local remote-configuration client, whose server is a file in the
// test's folder (absent until Serve writes it).
class RemoteConfigTest : public testing_support::EngineTest {
 protected:
  // The member initialisers below run before this body, so server already has its path when
  // Relaunch reads it.
  RemoteConfigTest() { Relaunch(); }

  // A new run of the game on the same data: built-in values, a fresh client.
  void Relaunch() {
    // Comes first because the client is built from this engine's time and application.
    StartEngine();
    platform::ServiceSettings::RemoteConfig settings;
    settings.file = server;
    engine->services().SetRemoteConfigClient(std::make_unique<platform::LocalRemoteConfigClient>(
        engine->time(), engine->application(), settings, [] { return platform::DateTime{}; }));
    controller = RemoteConfigController::Instance(*engine);
    // Each relaunch sets the handler on the new controller, while fetchesDone belongs to the
    // fixture and counts on across runs.
    controller->OnFetchDone = [this] { ++fetchesDone; };
  }
  // Replaces the whole file, so keys of an earlier answer are gone. The temporary stream is closed
  // before the call returns, which makes the answer complete by the time a fetch reads it.
  void Serve(const std::string& json) { std::ofstream(server) << json; }
  // Initialize, and long enough for the fetch to end; the run then quits and saves.
  void InitializeAndFetch() {
    Log::ClearRecent();
    controller->Initialize();
    Seconds(1);
    engine->Quit();
    engine->prefs().Save();
  }
  spindle::RemoteConfigValues& values() { return RemoteConfigController::values(*engine); }
  // One list lets a test compare the six settings at once. {75, 30, 2, 128, 2, 128} reads as
  // interval 75, start delay 30, then the least and greatest reload delay, first of the
  // interstitial and then of the rewarded ad.
  std::vector<float> Floats() {
    return {values().interstitialAd_Interval,
            values().interstitialAd_StartDelay,
            values().interstitialAd_MinReloadFailedDelay,
            values().interstitialAd_MaxReloadFailedDelay,
            values().rewardedAd_MinReloadFailedDelay,
            values().rewardedAd_MaxReloadFailedDelay};
  }

  // dataDir is a member of the base class, so it exists before this initialiser uses it.
  std::filesystem::path server = dataDir.path() / "server.json";
  RemoteConfigController* controller = nullptr;
  int fetchesDone = 0;
};

TEST_F(RemoteConfigTest, BeforeInitializeEverythingIsBuiltInAndNoRateLevels) {
  // Time passes without Initialize, so a fetch the controller started by itself would have the
  // chance to show.
  Seconds(1);
  EXPECT_EQ(Floats(), (std::vector<float>{75, 30, 2, 128, 2, 128}));
  EXPECT_TRUE(values().showRateLevels.empty());
  EXPECT_FALSE(controller->isDataFetched);
}

TEST_F(RemoteConfigTest, FirstRunWithNoCacheAndNoServerKeepsTheDefaults) {
  InitializeAndFetch();
  EXPECT_EQ(Floats(), (std::vector<float>{75, 30, 2, 128, 2, 128}));
  EXPECT_EQ(values().showRateLevelData, "2|5|10|20");
  EXPECT_EQ(values().showRateLevels, (std::vector<int>{2, 5, 10, 20}));
  // The handler runs for a failed fetch too; isDataFetched is what tells the outcomes apart.
  EXPECT_EQ(fetchesDone, 1);
  EXPECT_FALSE(controller->isDataFetched);
  const auto log = Log::Recent();
  std::vector<std::string> lines;
  // Lines that begin with "remote configuration server" are left out, so the others can be
  // compared word for word and in order.
  for (const auto& e : log)
    if (e.text.rfind("remote configuration server", 0) != 0) lines.push_back(e.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"RemoteConfig configured and ready!",
                                             "Fetching data...", "Fetch encountered an error.",
                                             "Fetch failed for unknown reason"}));
  EXPECT_FALSE(engine->prefs().HasKey("interstitialAd_Interval"));  // nothing saved
}

TEST_F(RemoteConfigTest, FetchedValuesAreTakenCachedAndStartTheNextRun) {
  // Numbers are served both as texts ("0.5") and as JSON numbers (12), and both kinds are taken.
  // In "3|x||7" the word and the empty part are skipped, which leaves 3 and 7.
  Serve(R"({"interstitialAd_Interval": "0.5", "interstitialAd_StartDelay": 12,
            "rewardedAd_MaxReloadFailedDelay": "64", "showRateLevelData": "3|x||7",
            "maxRewardedCash": "5000", "unlockColorCash": 1, "unlockDecalCash": 2})");
  InitializeAndFetch();
  EXPECT_TRUE(controller->isDataFetched);
  EXPECT_TRUE(Log::Contains(Log::Level::Info, "Remote data loaded and ready (last fetch time"));
  // Taken as they are, 0.5 s included; the keys not served keep what Initialize handed over.
  EXPECT_EQ(Floats(), (std::vector<float>{0.5f, 12, 2, 128, 2, 64}));
  EXPECT_EQ(values().showRateLevels, (std::vector<int>{3, 7}));
  // Money amounts are never fetched.
  EXPECT_EQ(values().maxRewardedCash, 200);
  EXPECT_EQ(values().unlockColorCash, 1000);
  EXPECT_EQ(values().unlockDecalCash, 1000);

  // The next run, with the server gone, starts from the cache.
  std::filesystem::remove(server);
  Relaunch();
  InitializeAndFetch();
  EXPECT_EQ(Floats(), (std::vector<float>{0.5f, 12, 2, 128, 2, 64}));
  // The text is cached as it was served, unusable parts included, and gives the same 3 and 7 when
  // it is split again in this run.
  EXPECT_EQ(values().showRateLevelData, "3|x||7");
  EXPECT_EQ(values().showRateLevels, (std::vector<int>{3, 7}));
  EXPECT_FALSE(engine->prefs().HasKey("maxRewardedCash"));

  // A partial fetch keeps the cached values of the keys it lacks.
  Serve(R"({"interstitialAd_MinReloadFailedDelay": 4})");
  Relaunch();
  InitializeAndFetch();
  // Only the third number changes, from 2 to 4; 0.5, 12 and 64 still come from the first run's
  // fetch.
  EXPECT_EQ(Floats(), (std::vector<float>{0.5f, 12, 4, 128, 2, 64}));
  EXPECT_EQ(values().showRateLevels, (std::vector<int>{3, 7}));
}

struct BadValueCase {
  const char* name;
  // Pasted into the document as it stands, so a text brings its own quotes while 1e300 goes in as
  // a bare number.
  const char* json;  // the value served for "interstitialAd_StartDelay"
};

class BadRemoteValueTest : public RemoteConfigTest,
                           public testing::WithParamInterface<BadValueCase> {};

TEST_P(BadRemoteValueTest, IsNotTakenAndLogsOneWarning) {
  // A good interval is served beside the bad delay to show that one bad value does not spoil the
  // rest: the interval becomes 10 and the delay stays at 30.
  Serve(std::string(R"({"interstitialAd_Interval": "10", "interstitialAd_StartDelay": )") +
        GetParam().json + "}");
  InitializeAndFetch();
  EXPECT_EQ(values().interstitialAd_Interval, 10);
  EXPECT_EQ(values().interstitialAd_StartDelay, 30);
  int warnings = 0;
  // Each comparison gives 0 or 1, so the sum counts the warnings that name this key and passes
  // over other warnings.
  for (const auto& e : Log::Recent())
    warnings += e.level == Log::Level::Warning &&
                e.text.find("interstitialAd_StartDelay") != std::string::npos;
  EXPECT_EQ(warnings, 1);
  // What is stored for the next run is the value in force, not the rejected one.
  EXPECT_EQ(engine->prefs().GetFloat("interstitialAd_StartDelay"), 30);
}

// BeyondFloat is a valid double but lies above the largest float, about 3.4e38. Trailing starts
// with a number, so it is refused only if the whole text has to be one.
INSTANTIATE_TEST_SUITE_P(
    Values, BadRemoteValueTest,
    testing::Values(BadValueCase{"Word", R"("soon")"}, BadValueCase{"NaN", R"("nan")"},
                    BadValueCase{"Infinite", R"("inf")"}, BadValueCase{"BeyondFloat", "1e300"},
                    BadValueCase{"Empty", R"("")"}, BadValueCase{"Trailing", R"("10 seconds")"}),
    testing_support::CaseName());

TEST_F(RemoteConfigTest, FetchesBeyondTheThrottleAreRefusedUntilItsWindowEnds) {
  Serve(R"({"interstitialAd_Interval": 20})");
  controller->Initialize();
  // Initialize has started one fetch and the loop adds five, half a second apart, which gives the
  // 6 endings counted below.
  for (int i = 0; i < 5; ++i) {
    Seconds(0.5);
    controller->FetchDataAsync();
  }
  // Cleared before time moves on, so the throttle line found below was logged in the second that
  // follows.
  Log::ClearRecent();
  Seconds(1);
  EXPECT_TRUE(Log::Contains(Log::Level::Info, "Fetch throttled until "));
  EXPECT_EQ(fetchesDone, 6);  // still told, whatever the outcome
  // Together with the second above, 61 seconds lie between the sixth request and the next one,
  // which goes through again.
  Seconds(60);
  Log::ClearRecent();
  controller->FetchDataAsync();
  Seconds(1);
  EXPECT_TRUE(Log::Contains(Log::Level::Info, "Fetch completed successfully!"));
}

}  // namespace
