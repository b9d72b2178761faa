#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/json/json_document.h"
#include "platform/prefs/preference_store.h"
#include "support/analytics_records.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunProgram;

// The progress record in the data folder, as a second run of the program prints it.
std::optional<platform::JsonValue> StoredProgress(const std::string& dataArg) {
  const testing_support::ProgramOutcome dump = RunProgram("--dump-prefs" + dataArg);
  EXPECT_EQ(dump.exitCode, 0) << dump.output;
  const std::string key = "user_data = ";
  const size_t at = dump.output.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << dump.output;
    return std::nullopt;
  }
  const size_t end = dump.output.find('\n', at);
  return platform::JsonValue::Parse(
      std::string_view(dump.output).substr(at + key.size(), end - at - key.size()));
}

int SumOf(const std::string& output, const std::regex& pattern) {
  int sum = 0;
  std::istringstream lines(output);
  for (std::string text; std::getline(lines, text);)
    if (std::smatch m; std::regex_search(text, m, pattern)) sum += std::stoi(m[1]);
  return sum;
}

// The whole game, played by the autoplay player in the real program with no window, then the
// progress it stored read back by a second run of the program, and each level it recorded
// played back to the very piece it carved.
TEST(AutoplayEndToEnd, TwoLevelsPlayedHeadlessLeaveLevelThreeAndTheirRewardsStored) {
  if (!std::getenv("SPINDLE_TEST_BINARY")) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  testing_support::TempDir data;
  const std::string dataArg = " --data-dir '" + data.path().string() + "'";

  const testing_support::ProgramOutcome play =
      RunProgram("--headless --autoplay --levels 2" + dataArg);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  const std::regex line(R"(^level (\d+): accuracy (\d+)% (passed|failed) reward (\d+))");
  const std::regex sanded(R"(sanded (\d+) of (\d+) groups)");
  const std::regex piece(R"(^piece ([0-9a-f]{16})$)");
  std::istringstream lines(play.output);
  int levels = 0, rewards = 0;
  std::vector<std::string> pieces;
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (std::regex_match(text, m, piece)) pieces.push_back(m[1]);
    if (!std::regex_search(text, m, line)) continue;
    ++levels;
    EXPECT_EQ(std::stoi(m[1]), levels) << text;
    EXPECT_GE(std::stoi(m[2]), 80) << text;
    EXPECT_EQ(m[3], "passed") << text;
    rewards += std::stoi(m[4]);
    // It rubbed the sponge along the piece and some of it got smoother.
    std::smatch g;
    ASSERT_TRUE(std::regex_search(text, g, sanded)) << text;
    EXPECT_GE(std::stoi(g[1]), 1) << text;
    EXPECT_LE(std::stoi(g[1]), std::stoi(g[2])) << text;
  }
  EXPECT_EQ(levels, 2) << play.output;
  EXPECT_GT(rewards, 0);

  // One replay file per level, in the order played, each reaching its level's piece again.
  std::vector<std::filesystem::path> replays;
  for (const auto& entry : std::filesystem::directory_iterator(data.path() / "replays"))
    replays.push_back(entry.path());
  std::sort(replays.begin(), replays.end());
  ASSERT_EQ(pieces.size(), 2u) << play.output;
  ASSERT_EQ(replays.size(), 2u);
  for (size_t i = 0; i < replays.size(); ++i) {
    const testing_support::ProgramOutcome replay =
        RunProgram("--headless --replay '" + replays[i].string() + "'" + dataArg);
    EXPECT_EQ(replay.exitCode, 0) << replays[i];
    EXPECT_EQ(replay.output, "piece " + pieces[i] + "\n") << replays[i];
  }

  const auto progress = StoredProgress(dataArg);
  ASSERT_TRUE(progress);
  EXPECT_EQ((*progress)["level"].AsInt(), 3);
  // The second level's reward is credited when the player presses next on its results.
  EXPECT_EQ((*progress)["money"].AsInt(), rewards);
}

// Between levels the player shops: a wood by a video, and what its money pays for. It starts
// with 900 so that the second level's start finds enough for a palette or pack (1000).
TEST(AutoplayEndToEnd, ThePlayerShopsBetweenLevelsAndTheRecordAndAnalyticsAgree) {
  if (!std::getenv("SPINDLE_TEST_BINARY")) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  testing_support::TempDir data;
  const std::string dataArg = " --data-dir '" + data.path().string() + "'";
  {
    platform::PreferenceStore prefs(data.path() / "prefs.sqlite");
    prefs.SetString("user_data", R"({"money":900})");
    ASSERT_TRUE(prefs.Save());
  }

  const testing_support::ProgramOutcome play =
      RunProgram("--headless --autoplay --levels 2" + dataArg);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  const int rewards = SumOf(play.output, std::regex(R"(^level \d+: .* reward (\d+))"));
  const int spent = SumOf(play.output, std::regex(R"(^unlocked \S+ for \$(\d+))"));
  std::smatch wood, item, summary;
  ASSERT_TRUE(std::regex_search(play.output, wood, std::regex(R"(unlocked skin (\w+) by video)")))
      << play.output;
  ASSERT_TRUE(std::regex_search(play.output, item,
                                std::regex(R"(unlocked ((color_palette|decal_pack)_\d+) for)")))
      << play.output;
  EXPECT_GE(spent, 1000);
  ASSERT_TRUE(std::regex_search(play.output, summary,
                                std::regex(R"(spent (\d+), now level \d+ with money (\d+))")))
      << play.output;
  EXPECT_EQ(std::stoi(summary[1]), spent);
  EXPECT_EQ(std::stoi(summary[2]), 900 + rewards - spent);

  const auto progress = StoredProgress(dataArg);
  ASSERT_TRUE(progress);
  EXPECT_EQ((*progress)["money"].AsInt(), 900 + rewards - spent);
  EXPECT_EQ((*progress)["currentSkinId"].AsString(), wood[1].str());
  const auto holds = [&](const char* list, const std::string& id) {
    const platform::JsonValue& ids = (*progress)[list];
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i].AsString() == id) return true;
    return false;
  };
  EXPECT_TRUE(holds("unlockedSkinIds", wood[1].str()));
  EXPECT_TRUE(holds(item[2] == "color_palette" ? "unlockedColorPaletteIds" : "unlockedDecalPackIds",
                    item[1].str()));

  EXPECT_FALSE(testing_support::AnalyticsEvents(data.path(), "shop_view").empty());
  const auto unlocks = testing_support::AnalyticsEvents(data.path(), "unlock");
  ASSERT_EQ(unlocks.size(), 2u);
  EXPECT_EQ(unlocks[0]["params"]["id"].AsString(), wood[1].str());
  EXPECT_EQ(unlocks[0]["params"]["currency"].AsString(), "ads");
  EXPECT_EQ(unlocks[1]["params"]["id"].AsString(), item[1].str());
  EXPECT_EQ(unlocks[1]["params"]["currency"].AsString(), "cash");
}

}  // namespace
