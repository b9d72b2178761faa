// The program stopped from outside: by the signals a system or a terminal sends, or killed
// outright. What it stored must be what the player saw.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>

#include "platform/json/json_document.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using testing_support::RunningProgram;

class ProgramStopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  std::string dataArg() const { return " --data-dir '" + data.path().string() + "'"; }

  // The stored progress record, as --dump-prefs prints it; null when there is none.
  std::optional<platform::JsonValue> StoredRecord() {
    const auto dump = testing_support::RunProgram("--dump-prefs" + dataArg());
    const std::string key = "user_data = ";
    const size_t at = dump.output.find(key);
    if (at == std::string::npos) return std::nullopt;
    const size_t end = dump.output.find('\n', at);
    return platform::JsonValue::Parse(
        std::string_view(dump.output).substr(at + key.size(), end - at - key.size()));
  }

  testing_support::TempDir data;
};

class StopSignalTest : public ProgramStopTest, public ::testing::WithParamInterface<int> {};

// However it is asked to stop, a run saves and ends as a player quitting would.
TEST_P(StopSignalTest, SavesAndExitsZero) {
  RunningProgram game("--headless --frames 100000000" + dataArg());
  // Once the game is up, when its services have made the device's id (a sanitizer build on a
  // busy machine takes seconds to get there), not after a guessed time: a signal before the
  // program's own start is the system's to handle.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!std::filesystem::exists(data.path() / "device_id") &&
         std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(std::filesystem::exists(data.path() / "device_id"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  game.Signal(GetParam());
  EXPECT_EQ(game.Wait(), 0);
  const auto record = StoredRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["level"].AsInt(), 1);
}

std::string SignalName(const ::testing::TestParamInfo<int>& param) {
  switch (param.param) {
    case SIGTERM:
      return "Term";
    case SIGINT:
      return "Interrupt";
    default:
      return "HangUp";
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         SignalName);

// Killed with no chance to save, right after the first results came up: that result is stored.
TEST_F(ProgramStopTest, KilledRightAfterAResultKeepsIt) {
  RunningProgram game("--headless --autoplay --levels 3" + dataArg());
  const auto line = game.WaitForLine("level 1:", 120);
  ASSERT_TRUE(line) << game.output();
  game.Signal(SIGKILL);
  EXPECT_EQ(game.Wait(), -SIGKILL);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(*line, m, std::regex(R"((passed|failed) reward (\d+))"))) << *line;
  const auto record = StoredRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["level"].AsInt(), m[1] == "passed" ? 2 : 1);
  EXPECT_EQ((*record)["money"].AsInt(), std::stoi(m[2]));
}

// One copy per data folder: a second one says so and leaves everything as it was, while the
// first plays on and still saves when stopped.
TEST_F(ProgramStopTest, SecondCopyOnAHeldFolderExitsTwoAndTheFirstPlaysOn) {
  RunningProgram first("--headless --autoplay --levels 3" + dataArg());
  ASSERT_TRUE(first.WaitForLine("level 1:", 120)) << first.output();
  const auto second = testing_support::RunProgram("--headless --frames 5" + dataArg(), true);
  EXPECT_EQ(second.exitCode, 2);
  EXPECT_NE(second.output.find("in use by another copy of the game"), std::string::npos)
      << second.output;
  // Reading beside it takes no lock.
  EXPECT_TRUE(StoredRecord());
  ASSERT_TRUE(first.WaitForLine("level 2:", 120)) << first.output();
  first.Signal(SIGTERM);
  EXPECT_EQ(first.Wait(), 0);
  const auto record = StoredRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ((*record)["level"].AsInt(), 3);
}

}  // namespace
