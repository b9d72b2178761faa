#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>

#include "platform/json/json_document.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunProgram;

// The whole game, played by the autoplay player in the real program with no window, then the
// progress it stored read back by a second run of the program.
TEST(AutoplayEndToEnd, TwoLevelsPlayedHeadlessLeaveLevelThreeAndTheirRewardsStored) {
  if (!std::getenv("SPINDLE_TEST_BINARY")) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  testing_support::TempDir data;
  const std::string dataArg = " --data-dir '" + data.path().string() + "'";

  const testing_support::ProgramOutcome play =
      RunProgram("--headless --autoplay --levels 2" + dataArg);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  const std::regex line(R"(^level (\d+): accuracy (\d+)% (passed|failed) reward (\d+))");
  const std::regex sanded(R"(sanded (\d+) of (\d+) groups)");
  std::istringstream lines(play.output);
  int levels = 0, rewards = 0;
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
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

  const testing_support::ProgramOutcome dump = RunProgram("--dump-prefs" + dataArg);
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const std::string key = "user_data = ";
  const size_t at = dump.output.find(key);
  ASSERT_NE(at, std::string::npos) << dump.output;
  const size_t end = dump.output.find('\n', at);
  const auto progress = platform::JsonValue::Parse(
      std::string_view(dump.output).substr(at + key.size(), end - at - key.size()));
  ASSERT_TRUE(progress) << dump.output;
  EXPECT_EQ((*progress)["level"].AsInt(), 3);
  // The second level's reward is credited when the player presses next on its results.
  EXPECT_EQ((*progress)["money"].AsInt(), rewards);
}

}  // namespace
