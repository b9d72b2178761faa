#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/program_runner.h"
#include "support/temp_dir.h"
#include "support/x_server.h"

namespace {

using namespace std::chrono_literals;
using testing_support::ChildProcess;

// The real program in a real window, on an X server of the test's own.
class WindowProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
    if (!testing_support::OnPath("xdotool")) GTEST_SKIP() << "no xdotool here";
    if (x.display().empty()) GTEST_SKIP() << "no X server (Xvfb) could be started here";
  }

  // Sound goes to SDL's dummy driver unless `systemSound` asks for the system's own choice, as
  // a player's machine makes it.
  std::unique_ptr<ChildProcess> StartGame(const std::string& extra = "", bool systemSound = false) {
    std::vector<std::string> arguments = {testing_support::ProgramPath(), "--data-dir",
                                          data.path().string()};
    if (!extra.empty()) arguments.push_back(extra);
    // An empty driver name comes before any inherited one and lets SDL try the system's.
    const std::string driver = systemSound ? "SDL_AUDIODRIVER=" : "SDL_AUDIODRIVER=dummy";
    return std::make_unique<ChildProcess>(
        arguments, std::vector<std::string>{"DISPLAY=" + x.display(), driver}, log.string());
  }

  // Runs an xdotool command on the test's display; its first line of output.
  std::string XdoTool(const std::string& arguments) {
    const std::string command =
        "DISPLAY=" + x.display() + " timeout 60 xdotool " + arguments + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
      pclose(pipe);
    }
    return out.substr(0, out.find('\n'));
  }

  std::string Log() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  bool RecordStored() const {
    const auto dump =
        testing_support::RunProgram("--dump-prefs --data-dir '" + data.path().string() + "'");
    return dump.output.find("user_data = {\"level\":1") != std::string::npos;
  }

  testing_support::XServer x;
  testing_support::TempDir data;
  std::filesystem::path log = data.path() / "game.log";
};

// Another program ending the window is a quit: the progress is stored, the exit clean.
// windowclose destroys the window; windowkill closes the game's connection to the display.
class WindowEndedByAnotherProgramTest : public WindowProgramTest,
                                        public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowEndedByAnotherProgramTest, QuitsAndStoresTheProgress) {
  auto game = StartGame();
  ASSERT_TRUE(game->started());
  const std::string window = XdoTool("search --sync --onlyvisible --name Spindle");
  ASSERT_FALSE(window.empty()) << "no window appeared\n" << Log();
  std::this_thread::sleep_for(500ms);  // a few frames drawn into it
  ASSERT_FALSE(RecordStored()) << "the record should only be written when the game quits";
  XdoTool(std::string(GetParam()) + " " + window);
  const std::optional<int> exit = game->Wait(60s);
  ASSERT_TRUE(exit) << "still running after " << GetParam() << "\n" << Log();
  EXPECT_EQ(*exit, 0) << Log();
  EXPECT_TRUE(RecordStored()) << Log();
}

INSTANTIATE_TEST_SUITE_P(XdoTool, WindowEndedByAnotherProgramTest,
                         ::testing::Values("windowclose", "windowkill"),
                         [](const auto& testCase) { return std::string(testCase.param); });

// Also the window's own end (here, the frame limit) exits cleanly, sanitizers included: on the
// dummy sound driver and on whatever the system's sound libraries find (on a machine with no
// sound server they try, fail and keep a little memory, which is theirs, not a leak of ours).
class WindowRunEndsCleanlyTest : public WindowProgramTest,
                                 public ::testing::WithParamInterface<bool> {};

TEST_P(WindowRunEndsCleanlyTest, ExitsZeroAndStoresTheProgress) {
  auto game = StartGame("--frames=30", GetParam());
  const std::optional<int> exit = game->Wait(120s);
  ASSERT_TRUE(exit) << Log();
  EXPECT_EQ(*exit, 0) << Log();
  EXPECT_TRUE(RecordStored()) << Log();
}

INSTANTIATE_TEST_SUITE_P(Sound, WindowRunEndsCleanlyTest, ::testing::Bool(),
                         [](const auto& testCase) {
                           return std::string(testCase.param ? "SystemDriver" : "DummyDriver");
                         });

}  // namespace
