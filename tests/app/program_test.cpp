#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

// The log goes with the output here: the errors a player would see on the console.
testing_support::ProgramOutcome RunProgram(const std::string& arguments) {
  return testing_support::RunProgram(arguments, /*withLog=*/true);
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  testing_support::TempDir data;
  std::string dataArg() const { return "--data-dir '" + data.path().string() + "'"; }
};

TEST_F(ProgramTest, HeadlessRunQuitsAsAnApplicationQuitsAndLeavesTheProgress) {
  const testing_support::ProgramOutcome run = RunProgram("--headless --frames 300 " + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const testing_support::ProgramOutcome dump = RunProgram("--dump-prefs " + dataArg());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_NE(dump.output.find("user_data = {\"level\":1,\"money\":0,"), std::string::npos)
      << dump.output;
}

TEST_F(ProgramTest, HelpListsTheOptions) {
  const testing_support::ProgramOutcome help = RunProgram("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--dump-prefs", "--size"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, ContentFaultStopsStartUpWithOneClearLine) {
  testing_support::TempDir assets;  // no catalog.json in it
  const testing_support::ProgramOutcome run = RunProgram(
      "--headless --frames 10 " + dataArg() + " --assets-dir '" + assets.path().string() + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("content error: " + (assets.path() / "catalog.json").string() +
                            ": cannot be opened"),
            std::string::npos)
      << run.output;
}

// A usage error exits with 2 and says on its first line what the option accepts.
TEST_F(ProgramTest, BadArgumentsAreRefusedWithWhatTheyAccept) {
  struct Case {
    std::string arguments;
    std::string firstLine;
  };
  const Case cases[] = {
      {"--size big", "--size: expected WxH with each side from 16 to 16384 pixels, as 540x960"},
      {"--size 99999x99999",
       "--size: expected WxH with each side from 16 to 16384 pixels, as 540x960"},
      {"--frames -5", "--frames: expected a whole number from 0 to 2147483647, not -5"},
      {"--frames 99999999999",
       "--frames: expected a whole number from 0 to 2147483647, not 99999999999"},
      {"--levels -1", "--levels: expected a whole number from 1 to 100000, not -1"},
      {"--notch 321", "--notch: at most a third of the height (320 pixels at 540x960), not 321"},
      {"--notch 400 --size 720x1280", ""},  // a third of 1280 is 426: fine
  };
  for (const Case& c : cases) {
    const testing_support::ProgramOutcome outcome =
        RunProgram(c.arguments + " --headless --frames 1 " + dataArg());
    if (c.firstLine.empty()) {
      EXPECT_EQ(outcome.exitCode, 0) << c.arguments << ": " << outcome.output;
      continue;
    }
    EXPECT_EQ(outcome.exitCode, 2) << c.arguments;
    EXPECT_EQ(outcome.output.substr(0, outcome.output.find('\n')), c.firstLine) << c.arguments;
  }
}

}  // namespace
