#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <string>

#include "platform/json/json_document.h"
#include "support/analytics_records.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunProgram;

// Six levels played by the autoplay player in the real program, from a fresh data folder: the
// analytics file holds each level's completion and the interstitials it met, and the stored
// impression count agrees with them.
TEST(ServicesEndToEnd, SixLevelsLeaveTheirEventsAndTheInterstitialCountStored) {
  if (!std::getenv("SPINDLE_TEST_BINARY")) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  testing_support::TempDir data;
  const std::string dataArg = " --data-dir '" + data.path().string() + "'";
  const auto play = RunProgram("--headless --autoplay --levels 6" + dataArg);
  ASSERT_EQ(play.exitCode, 0) << play.output;

  std::map<std::string, int> completed;  // level → "finish" events
  for (const auto& event : testing_support::AnalyticsEvents(data.path(), "level_completed")) {
    EXPECT_EQ(event["params"]["action"].AsString(), "finish");
    ++completed[event["params"]["level"].AsString()];
  }
  EXPECT_EQ(completed, (std::map<std::string, int>{
                           {"1", 1}, {"2", 1}, {"3", 1}, {"4", 1}, {"5", 1}, {"6", 1}}));
  int shown = 0;
  for (const auto& event : testing_support::AnalyticsEvents(data.path(), "interstitial_ad"))
    shown += event["params"]["result"].AsString() == "succeeded";
  EXPECT_GE(shown, 1);

  std::smatch summary;
  ASSERT_TRUE(std::regex_search(play.output, summary, std::regex(R"(interstitials (\d+))")))
      << play.output;
  EXPECT_EQ(std::stoi(summary[1]), shown);

  const auto dump = RunProgram("--dump-prefs" + dataArg);
  std::smatch stored;
  ASSERT_TRUE(
      std::regex_search(dump.output, stored, std::regex(R"re("interstitalImpression":(\d+))re")))
      << dump.output;
  EXPECT_EQ(std::stoi(stored[1]), shown);
}

}  // namespace
