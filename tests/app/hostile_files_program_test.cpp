// The real program among files it did not make: links another user planted where it writes, a
// lock file deleted under it, and odd things (a folder, a pipe, a device, absurd numbers) in
// place of the files it reads. It writes through no link, makes its files its owner's alone,
// keeps one copy per data folder, and stops on a bad file with one line and exit 2.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "platform/gl/egl_context.h"
#include "support/program_runner.h"
#include "support/file_facts.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Contents;
using testing_support::Mode;

std::string Quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

// With its log, as a player reads it on the console; a run that hangs (on a pipe, say) is
// killed after ten minutes, so that it fails rather than stalls the suite.
testing_support::ProgramOutcome RunGame(const std::string& arguments) {
  return testing_support::RunProgram(arguments, /*withLog=*/true, "timeout -s KILL 600");
}

class HostileFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  // One recorded level, shared by the tests that play a replay.
  static const fs::path& Recording() {
    static const auto folder = std::make_unique<testing_support::TempDir>();
    static fs::path recording;
    if (recording.empty()) {
      const auto play = RunGame("--headless --autoplay --levels 1 --data-dir " +
                            Quoted(folder->path()));
      EXPECT_EQ(play.exitCode, 0) << play.output;
      for (const auto& entry : fs::directory_iterator(folder->path() / "replays"))
        recording = entry.path();
    }
    return recording;
  }

  testing_support::TempDir scratch;
  const fs::path data = scratch.path() / "data";
  const fs::path victim = scratch.path() / "victim";
};

TEST_F(HostileFilesTest, AFreshDataFolderUnderUmaskZeroIsItsOwnersAlone) {
  const mode_t saved = ::umask(0);
  const auto play = RunGame("--headless --autoplay --levels 1 --data-dir " + Quoted(data));
  ::umask(saved);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(Mode(data), 0700u);
  ASSERT_TRUE(fs::is_directory(data / "replays"));
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(data)) {
    EXPECT_EQ(Mode(entry.path()), entry.is_directory() ? 0700u : 0600u) << entry.path();
    files += entry.is_regular_file();
  }
  EXPECT_GE(files, 4) << "the store, the device id, the analytics log and a replay";
}

// Links planted at every name the game writes in its data folder (the folder made by someone
// else, open to all): the files they point at are neither written, created nor changed.
TEST_F(HostileFilesTest, LinksPlantedInTheDataFolderAreNotWrittenThrough) {
  fs::create_directories(data);
  fs::permissions(data, fs::perms::all);
  std::ofstream(victim) << "root's own";
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
  for (const char* name : {"device_id", "device_id.new", "analytics.jsonl", "prefs.sqlite-journal"})
    fs::create_symlink(victim, data / name);
  const fs::path nowhere = scratch.path() / "made-through-a-link";
  fs::create_symlink(nowhere, data / "spindle.lock");

  const auto play = RunGame("--headless --frames 120 --data-dir " + Quoted(data));
  EXPECT_EQ(play.exitCode, 0) << play.output;
  EXPECT_EQ(Contents(victim), "root's own");
  EXPECT_EQ(Mode(victim), 0600u);
  EXPECT_FALSE(fs::exists(nowhere));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data / "device_id")))
      << "the id is kept in a file of its own, in the link's place";
}

// Deleting the lock's file while a copy plays does not let a second copy in.
TEST_F(HostileFilesTest, ASecondCopyIsRefusedAfterTheLockFileIsDeleted) {
  testing_support::RunningProgram first("--headless --frames 100000000 --data-dir " +
                                        Quoted(data));
  // The store is opened once the lock is held.
  for (int i = 0; i < 600 && !fs::exists(data / "prefs.sqlite"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_TRUE(fs::exists(data / "prefs.sqlite"));
  std::error_code ec;
  fs::remove(data / "spindle.lock", ec);
  const auto second = RunGame("--headless --frames 5 --data-dir " + Quoted(data));
  EXPECT_EQ(second.exitCode, 2) << second.output;
  EXPECT_NE(second.output.find("in use by another copy of the game"), std::string::npos)
      << second.output;
}

// Something odd in place of a file the run reads at its start: one line that names the file,
// exit 2, and no crash and no wait.
TEST_F(HostileFilesTest, AnOddFileInPlaceOfOneReadStopsTheRunWithOneLine) {
  fs::create_directories(data);
  const fs::path deep = scratch.path() / "deep.json";
  std::ofstream(deep) << "{\"shop_prices\":" << std::string(100000, '[')
                      << std::string(100000, ']') << "}";
  const fs::path pipe = scratch.path() / "pipe.jsonl";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // The recording, its screen changed.
  const std::string recorded = Contents(Recording());
  ASSERT_FALSE(recorded.empty());
  auto withScreen = [&](const std::string& screen) {
    const fs::path file = scratch.path() / ("screen" + std::to_string(screen.size()) + ".jsonl");
    std::ofstream(file) << std::regex_replace(recorded, std::regex(R"("screen":\[\d+,\d+\])"),
                                              "\"screen\":" + screen,
                                              std::regex_constants::format_first_only);
    return file;
  };
  const fs::path gif = scratch.path() / "carve.gif";
  const fs::path progress = data.string() + "player_data.txt";
  fs::create_directories(progress);
  struct Case {
    std::string arguments;
    fs::path named;
  };
  const Case cases[] = {
      {"--driver state-machine --headless --frames 10", progress},
      {"--headless --frames 10 --remote-config " + Quoted(scratch.path()), scratch.path()},
      {"--headless --frames 10 --remote-config " + Quoted(deep), deep},
      {"--replay /dev/zero --headless", "/dev/zero"},
      {"--replay " + Quoted(pipe) + " --headless", pipe},
      {"--replay " + Quoted(scratch.path()) + " --headless", scratch.path()},
  };
  for (const Case& c : cases) {
    const auto run = RunGame(c.arguments + " --data-dir " + Quoted(data));
    EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(c.named.string()), std::string::npos) << c.arguments << "\n"
                                                                    << run.output;
  }
  for (const std::string screen : {"[2147483647,2147483647]", "[0,0]", "[-540,960]", "[540,8]"}) {
    const fs::path replay = withScreen(screen);
    const auto run = RunGame("--replay " + Quoted(replay) + " --timelapse " + Quoted(gif) +
                         " --data-dir " + Quoted(data));
    EXPECT_EQ(run.exitCode, 2) << screen << "\n" << run.output;
    EXPECT_NE(run.output.find(replay.string() + ": the header's screen"), std::string::npos)
        << screen << "\n"
        << run.output;
    EXPECT_FALSE(fs::exists(gif));
  }
}

// Output the player asked for that cannot be written fails the run, however the rest went.
TEST_F(HostileFilesTest, OutputThatCannotBeWrittenFailsTheRun) {
  const fs::path exports = scratch.path() / "exports";
  fs::create_directories(exports / "level1.stl");  // a folder in the way of the model
  const auto exported = RunGame("--headless --autoplay --levels 1 --export " + Quoted(exports) +
                            " --data-dir " + Quoted(data));
  EXPECT_EQ(exported.exitCode, 1) << exported.output;
  EXPECT_NE(exported.output.find("level1.stl is in the way"), std::string::npos)
      << exported.output;

  for (const bool folder : {false, true}) {
    testing_support::TempDir other;
    const fs::path store = other.path() / "prefs.sqlite";
    if (folder)
      fs::create_directories(store);
    else
      std::ofstream(store) << "not a store at all, but long enough to be read as one's header";
    const auto dump = RunGame("--dump-prefs --data-dir " + Quoted(other.path()));
    EXPECT_EQ(dump.exitCode, 1) << dump.output;
    EXPECT_NE(dump.output.find(store.string() + " cannot be read"), std::string::npos)
        << dump.output;
  }

  std::string error;
  if (!platform::gl::EglContext::CreateSurfaceless(&error))
    GTEST_SKIP() << "no EGL surfaceless GL context here: " << error;
  const fs::path taken = scratch.path() / "taken.gif";
  fs::create_directories(taken);  // a folder where the animation should go
  const auto timelapse = RunGame("--replay " + Quoted(Recording()) + " --timelapse " + Quoted(taken) +
                             " --data-dir " + Quoted(data));
  EXPECT_EQ(timelapse.exitCode, 1) << timelapse.output;
  EXPECT_NE(timelapse.output.find("timelapse not written: " + taken.string()), std::string::npos)
      << timelapse.output;
  EXPECT_TRUE(fs::is_empty(taken));
}

}  // namespace
