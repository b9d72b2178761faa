// The state-machine driver in the real program, played by its autoplay player with no window:
// what the progress file beside the data folder holds against what the player was shown.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "scenes/game_content.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunningProgram;

// What the lines of a run say of its levels.
struct Printed {
  int levels = 0;
  int passes = 0;
  int rewards = 0;  // of the passes
};

Printed Tally(const std::string& output) {
  const std::regex line(R"(^level \d+: accuracy \d+% (passed|failed) reward (\d+))");
  Printed printed;
  std::istringstream lines(output);
  for (std::string text; std::getline(lines, text);) {
    std::smatch m;
    if (!std::regex_search(text, m, line)) continue;
    ++printed.levels;
    if (m[1] == "passed") {
      ++printed.passes;
      printed.rewards += std::stoi(m[2]);
    }
  }
  return printed;
}

class StateMachineProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  // The file lies beside the data folder, its name appended to the folder's: not removed with
  // the folder.
  void TearDown() override {
    const std::filesystem::path folder = data.path().parent_path();
    const std::string prefix = progressFile().filename().string();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
      if (entry.path().filename().string().starts_with(prefix))
        std::filesystem::remove(entry.path(), ec);
  }

  std::filesystem::path progressFile() const { return data.path().string() + "player_data.txt"; }
  std::string Progress() const {
    std::ifstream file(progressFile(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::string arguments(int levels) const {
    return "--driver state-machine --headless --autoplay --levels " + std::to_string(levels) +
           " --data-dir '" + data.path().string() + "'";
  }

  testing_support::TempDir data;
};

TEST_F(StateMachineProgramTest, TwoLevelsFromAFreshFolderLeaveLevelThreeAndThePrintedRewards) {
  const testing_support::ProgramOutcome play = testing_support::RunProgram(arguments(2));
  ASSERT_EQ(play.exitCode, 0) << play.output;
  const Printed printed = Tally(play.output);
  EXPECT_EQ(printed.levels, 2) << play.output;
  EXPECT_EQ(printed.passes, 2) << play.output;
  EXPECT_GT(printed.rewards, 0);
  EXPECT_EQ(Progress(),
            "{\"levelIndex\":3,\"moneyScore\":" + std::to_string(printed.rewards) + "}");
  EXPECT_FALSE(std::filesystem::exists(data.path() / "player_data.txt"))
      << "the file lies beside the folder, not in it";
}

// "D/" and "D" name one folder: the progress lies beside it under one name either way.
TEST_F(StateMachineProgramTest, AFolderNamedWithATrailingSeparatorKeepsItsProgressBesideIt) {
  const testing_support::ProgramOutcome play = testing_support::RunProgram(
      "--driver state-machine --headless --autoplay --levels 1 --data-dir '" +
      data.path().string() + "//'");
  ASSERT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(Tally(play.output).passes, 1) << play.output;
  EXPECT_NE(Progress().find("\"levelIndex\":2"), std::string::npos) << Progress();
  EXPECT_FALSE(std::filesystem::exists(data.path() / "player_data.txt"));
}

// Money already at the top of its range stays there after a reward, as the main record's does.
TEST_F(StateMachineProgramTest, MoneyAtItsLimitStaysThereAfterAReward) {
  std::ofstream(progressFile()) << "{\"levelIndex\":1,\"moneyScore\":2147483647}";
  const testing_support::ProgramOutcome play = testing_support::RunProgram(arguments(1));
  ASSERT_EQ(play.exitCode, 0) << play.output;
  ASSERT_EQ(Tally(play.output).passes, 1) << play.output;
  EXPECT_EQ(Progress(), "{\"levelIndex\":2,\"moneyScore\":2147483647}");
}

// Killed at seeded random moments, run after run on the same folder: the file holds the record
// of every pass printed so far (or of one more, scored in the frame the kill came), whole, and
// is empty only before the first pass.
TEST_F(StateMachineProgramTest, AKillAtAnyMomentLeavesTheProgressWhole) {
  std::string error;
  const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
  ASSERT_TRUE(content) << error;
  const int patterns = static_cast<int>(content->patterns.size());
  // After p passes the file says level p + 1, counted round the patterns: past the last
  // pattern the level plays the first again, and its pass stores level 2.
  const auto levelAfter = [patterns](int passes) { return (passes - 1) % patterns + 2; };

  std::mt19937 random(20261224u);
  std::uniform_real_distribution<double> moment(0.5, 70.0);
  const std::regex record(R"(^\{"levelIndex":(\d+),"moneyScore":(\d+)\}$)");
  int passes = 0, money = 0;
  for (int run = 1; run <= 5; ++run) {
    RunningProgram game(arguments(2));
    const double seconds = moment(random);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {  // reading its lines meanwhile, so that none is lost to the pipe
      const std::chrono::duration<double> left = end - std::chrono::steady_clock::now();
      if (left.count() <= 0 || !game.WaitForLine("level ", left.count())) break;
    }
    game.Signal(SIGKILL);
    game.Wait();
    const Printed printed = Tally(game.output());
    passes += printed.passes;
    money += printed.rewards;

    const std::string text = Progress();
    SCOPED_TRACE("run " + std::to_string(run) + " killed after " + std::to_string(seconds) +
                 " s, having printed:\n" + game.output() + "file: " + text);
    if (text.empty()) {
      ASSERT_EQ(passes, 0) << "the progress was lost";
      continue;
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, record)) << "a torn record";
    const int level = std::stoi(m[1]), stored = std::stoi(m[2]);
    if (passes > 0 && level == levelAfter(passes) && stored == money) continue;
    // A pass stored in the moment before the kill, before its line was printed.
    ASSERT_EQ(level, levelAfter(passes + 1));
    ASSERT_GT(stored, money);
    ++passes;
    money = stored;
  }
}

}  // namespace
