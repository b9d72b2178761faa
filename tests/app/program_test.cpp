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

TEST_F(ProgramTest, BadArgumentsAreRefused) {
  EXPECT_NE(RunProgram("--size big " + dataArg()).exitCode, 0);
  EXPECT_NE(RunProgram("--frames -3 " + dataArg()).exitCode, 0);
}

}  // namespace
