#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace {

struct Outcome {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs the real program with `arguments` and no display.
Outcome RunProgram(const std::string& arguments) {
  const char* binary = std::getenv("SPINDLE_TEST_BINARY");
  if (!binary) return {};
  const std::string command = "env -u DISPLAY '" + std::string(binary) + "' " + arguments + " 2>&1";
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("SPINDLE_TEST_BINARY")) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  testing_support::TempDir data;
  std::string dataArg() const { return "--data-dir '" + data.path().string() + "'"; }
};

TEST_F(ProgramTest, HeadlessRunQuitsAsAnApplicationQuitsAndLeavesTheProgress) {
  const Outcome run = RunProgram("--headless --frames 300 " + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Outcome dump = RunProgram("--dump-prefs " + dataArg());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_NE(dump.output.find("user_data = {\"level\":1,\"money\":0,"), std::string::npos)
      << dump.output;
}

TEST_F(ProgramTest, HelpListsTheOptions) {
  const Outcome help = RunProgram("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--frames", "--data-dir", "--dump-prefs", "--size"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST_F(ProgramTest, ContentFaultStopsStartUpWithOneClearLine) {
  testing_support::TempDir assets;  // no catalog.json in it
  const Outcome run = RunProgram("--headless --frames 10 " + dataArg() + " --assets-dir '" +
                                 assets.path().string() + "'");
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
