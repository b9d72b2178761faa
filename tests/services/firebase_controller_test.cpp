/*
 * Runs the analytics controller against a client that writes its records as JSON lines, then reads
 * the file back to see what was sent. Create puts the client in place and then fetches the
 * controller, whose dependency answer arrives with a frame, so what a test logs before Frames(1)
 * meets a controller that is not ready yet. Records parses what the file holds so far. The last
 * test leaves the controller aside and appends to a line file that ends in half a record.
 */
#include "services/firebase_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/json_lines_file.h"
#include "platform/services/local_analytics_client.h"
#include "support/analytics_records.h"
#include "support/engine_test.h"

namespace {

using platform::Log;
using spindle::FirebaseController;

// The controller on the local analytics client, whose records land in the test's data folder.
class FirebaseControllerTest : public testing_support::EngineTest {
 protected:
  // The controller with a dependency check that reports `status` on the next frame.
  FirebaseController* Create(platform::DependencyStatus status) {
    // The clock stands still at 1.5 seconds after the Unix epoch, so a record's time can be
    // compared as exact text: 1970-01-01T00:00:01.500Z.
    engine->services().SetAnalyticsClient(std::make_unique<platform::LocalAnalyticsClient>(
        dataDir.path() / "analytics.jsonl", status, [] { return platform::DateTime{1.5}; }));
    auto* controller = FirebaseController::Instance(*engine);
    // Two handlers, so that the order of the calls can be checked and not just that a call came.
    // Both capture this, so they may run only while the fixture lives.
    controller->OnFirebaseReady += [this] { order.push_back("first"); };
    controller->OnFirebaseReady += [this] { order.push_back("second"); };
    return controller;
  }
  std::vector<platform::JsonValue> Records() {
    return testing_support::AnalyticsRecords(dataDir.path());
  }

  // Names of the ready handlers in the order they ran; it stays empty as long as the controller
  // has not reported ready.
  std::vector<std::string> order;
};

TEST_F(FirebaseControllerTest, EventsBeforeReadyAreDroppedButShopViewAndTheUserAreSent) {
  FirebaseController* analytics = Create(platform::DependencyStatus::Available);
  // Five calls come before the first frame, and the last three of them leave a record. With the
  // stage_complete logged after the frame, that makes the 4 records expected below.
  analytics->LogEventInterstitialAd("next", true);
  analytics->LogEventLevelComplete(1, 50, 10, false);
  analytics->LogEventEnterShop();
  analytics->SetUserId("device-1");
  analytics->SetUserProperty("level", "1");
  EXPECT_FALSE(analytics->IsReady());
  Frames(1);
  EXPECT_TRUE(analytics->IsReady());
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  analytics->LogEventStageComplete("turning");

  const auto records = Records();
  // Ends the test on a wrong count, because the lines below index up to records[3].
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0]["event"].AsString(), "shop_view");
  EXPECT_EQ(records[0]["params"].size(), 0u);
  EXPECT_EQ(records[0]["time"].AsString(), "1970-01-01T00:00:01.500Z");
  EXPECT_EQ(records[1]["user_id"].AsString(), "device-1");
  EXPECT_EQ(records[2]["user_property"]["name"].AsString(), "level");
  EXPECT_EQ(records[2]["user_property"]["value"].AsString(), "1");
  EXPECT_EQ(records[3]["event"].AsString(), "stage_complete");
}

TEST_F(FirebaseControllerTest, FailedDependencyCheckLogsAnErrorAndNeverBecomesReady) {
  FirebaseController* analytics = Create(platform::DependencyStatus::UnavailableMissing);
  // Cleared after Create, so the error found below was logged during the frames that follow.
  Log::ClearRecent();
  // The answer is due on the next frame; the two further frames give a late ready signal the
  // chance to show.
  Frames(3);
  EXPECT_FALSE(analytics->IsReady());
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "unavailable_missing"));
  // The rewarded event is dropped after a failed check just as it is before the answer, while the
  // shop view is still written, hence one record.
  analytics->LogEventRewardedAd("skip", true);
  analytics->LogEventEnterShop();
  const auto records = Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["event"].AsString(), "shop_view");
}

// Each event's parameters, in their order, with their kinds: "s" a text, "n" a number.
struct EventCase {
  // Has to write exactly one record, since records and cases are paired by index.
  std::function<void(FirebaseController&)> log;
  std::string event;
  std::vector<std::pair<std::string, std::string>> texts;  // name, value ("" for a number)
  // True makes the application report no reachable network during the call, which the interstitial
  // case then expects as internet "no".
  bool offline = false;
};

TEST_F(FirebaseControllerTest, EachEventWritesItsParametersInOrderWithTheirTypes) {
  FirebaseController* analytics = Create(platform::DependencyStatus::Available);
  // The frame that brings the dependency answer has to run first, or events in the table would be
  // dropped.
  Frames(1);
  const std::vector<EventCase> cases = {
      {[](auto& a) { a.LogEventStageComplete("color_painting"); },
       "stage_complete",
       {{"name", "color_painting"}}},
      {[](auto& a) { a.LogEventLevelComplete(7, 83.5f, 41.2f, false); },
       "level_completed",
       {{"level", "7"}, {"accuracy", ""}, {"action", "finish"}, {"duration", ""}}},
      {[](auto& a) { a.LogEventLevelComplete(2, 60, 5, true); },
       "level_completed",
       {{"level", "2"}, {"accuracy", ""}, {"action", "start"}, {"duration", ""}}},
      {[](auto& a) { a.LogEventInterstitialAd("next", false); },
       "interstitial_ad",
       {{"position", "next"}, {"result", "failed"}, {"internet", "no"}},
       true},
      {[](auto& a) { a.LogEventRewardedAd("x3_cash", true); },
       "rewarded_ad",
       {{"position", "x3_cash"}, {"result", "succeeded"}, {"internet", "yes"}}},
      {[](auto& a) { a.LogEventUnlock("unlock_color", "color_palette_1", "cash"); },
       "unlock",
       {{"type", "unlock_color"}, {"id", "color_palette_1"}, {"currency", "cash"}}},
  };
  for (const EventCase& c : cases) {
    // Set again for each case, so the offline one does not leak into the next: the interstitial
    // case expects "no" and the rewarded case right after it "yes".
    engine->application().SetInternetReachability(
        c.offline ? platform::Application::Reachability::NotReachable
                  : platform::Application::Reachability::ViaCarrierDataNetwork);
    c.log(*analytics);
  }
  const auto records = Records();
  ASSERT_EQ(records.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].event);
    EXPECT_EQ(records[i]["event"].AsString(), cases[i].event);
    const platform::JsonValue params = records[i]["params"];
    EXPECT_EQ(params.Keys().size(), cases[i].texts.size());
    // Bounded by both sizes, so a parameter count that differs is reported above without indexing
    // past the shorter list.
    for (size_t k = 0; k < cases[i].texts.size() && k < params.Keys().size(); ++k) {
      const auto& [name, text] = cases[i].texts[k];
      EXPECT_EQ(params.Keys()[k], name);
      // An empty text stands for a number, of which only the kind is checked here. The level is
      // not one of these: the integer 7 is expected as the text "7".
      if (text.empty()) {
        EXPECT_TRUE(params[name].isNumber()) << name;
      } else {
        EXPECT_TRUE(params[name].isString()) << name;
        EXPECT_EQ(params[name].AsString(), text);
      }
    }
  }
  // Single precision widened to double.
  EXPECT_FLOAT_EQ(records[1]["params"]["accuracy"].AsFloat(), 83.5f);
  EXPECT_FLOAT_EQ(records[1]["params"]["duration"].AsFloat(), 41.2f);
}

TEST(JsonLinesFileTest, ATornLastLineIsCutOffAndEveryAppendIsAWholeLine) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "records.jsonl";
  // The temporary stream closes at the end of this statement, so the bytes are written before the
  // file is opened below. The first record ends in a newline, the second does not, and that is
  // what marks it as torn.
  std::ofstream(path) << "{\"a\":1}\n{\"b\":";  // a run killed while writing, by a power cut
  {
    // The inner block destroys the writer before the file is read back.
    platform::JsonLinesFile file(path);
    EXPECT_TRUE(file.Append("{\"c\":3}"));
    EXPECT_TRUE(file.Append("{\"d\":4}"));
  }
  std::ifstream in(path);
  // The extra parentheses keep this from being parsed as the declaration of a function.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"a\":1}\n{\"c\":3}\n{\"d\":4}\n");
}

}  // namespace
