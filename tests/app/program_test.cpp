/*
 * Runs the built program as a child process with various command lines and judges it by its exit
 * code, its printed text and what it leaves on disk. Each test has a temporary data folder of its
 * own, and a test that needs two runs, one to write and one to read back, points both at that
 * folder. Content faults are made by pointing the program at a separate assets folder, either
 * empty or a changed copy of the game's own. Exit code 2 stands for usage and content errors
 * alike, so where the cause matters the message is matched too.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "scenes/game_content.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

// The log goes with the output here: the errors a player would see on the console.
testing_support::ProgramOutcome RunProgram(const std::string& arguments) {
  return testing_support::RunProgram(arguments, /*withLog=*/true);
}

class ProgramTest : public ::testing::Test {
 protected:
  // A skip raised here also keeps the test body from running, so the bodies can count on having a
  // program to start.
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  testing_support::TempDir data;
  // The quotes keep a path with spaces in one piece. No space is added in front, so callers put
  // their own between the options.
  std::string dataArg() const { return "--data-dir '" + data.path().string() + "'"; }
};

TEST_F(ProgramTest, HeadlessRunQuitsAsAnApplicationQuitsAndLeavesTheProgress) {
  const testing_support::ProgramOutcome run = RunProgram("--headless --frames 300 " + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const testing_support::ProgramOutcome dump = RunProgram("--dump-prefs " + dataArg());
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  // Matches only the start of the record, up to the comma after money, so the fields behind it can
  // change freely.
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
    // Empty when the arguments are to be accepted, with exit code 0.
    std::string firstLine;
  };
  // The limits are tried just past their edge: a third of 960 is 320, so a notch of 321 is
  // refused. The row with 400 names the size after the notch, so it passes only if the limit comes
  // from the final size and not from the default one.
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
      {"--ad-fill nan", "--ad-fill: expected a number from 0 to 1, not nan"},
      {"--ad-fill 0.5", ""},
      {"--ad-latency -1", "--ad-latency: expected a number from 0 to 3600, not -1"},
      {"--ad-start-delay inf", "--ad-start-delay: expected a number from 0 to 3600, not inf"},
      {"--settings /no/such/settings.json",
       "--settings: File does not exist: /no/such/settings.json"},
  };
  for (const Case& c : cases) {
    // The case's own arguments come first, so a bad --frames must be refused even though a valid
    // one follows it. The single frame lets the accepted cases end by themselves.
    const testing_support::ProgramOutcome outcome =
        RunProgram(c.arguments + " --headless --frames 1 " + dataArg());
    if (c.firstLine.empty()) {
      EXPECT_EQ(outcome.exitCode, 0) << c.arguments << ": " << outcome.output;
      continue;
    }
    EXPECT_EQ(outcome.exitCode, 2) << c.arguments;
    // With no line break in the output, find gives npos and the whole output is compared.
    EXPECT_EQ(outcome.output.substr(0, outcome.output.find('\n')), c.firstLine) << c.arguments;
  }
}

// The game's own content with one text replaced in one of its files: what a damaged or
// hostile content file looks like to the program.
std::filesystem::path AssetsWith(const testing_support::TempDir& dir, const std::string& file,
                                 const std::string& from, const std::string& to) {
  const std::filesystem::path assets = dir.path() / "assets";
  std::filesystem::copy(spindle::DefaultAssetsDir(), assets,
                        std::filesystem::copy_options::recursive);
  std::stringstream text;
  text << std::ifstream(assets / file).rdbuf();
  std::string json = text.str();
  // Only the first occurrence is replaced. If the text is not found, the copy stays equal to the
  // original.
  const size_t at = json.find(from);
  if (at != std::string::npos) json.replace(at, from.size(), to);
  // The temporary stream is flushed and closed at the end of this statement, so the program
  // started next reads the complete file.
  std::ofstream(assets / file, std::ios::trunc) << json;
  return assets;
}

// Every fault of the content reader is a content error (exit 2), a number beyond a double too.
TEST_F(ProgramTest, NumberBeyondADoubleInAContentFileIsAContentError) {
  // The first pair spells out its type because the list's element type is deduced from it.
  // "Workshop" is searched with its quotes, so 1e999 lands there as a bare number and not inside a
  // string.
  for (const auto& [file, from] :
       {std::pair<std::string, std::string>{"catalog.json", R"("Workshop")"},
        {"patterns.json", "1.7"}}) {
    // A new folder each round: copying the assets over files that already exist would throw.
    testing_support::TempDir assets;
    const auto dir = AssetsWith(assets, file, from, "1e999");
    const auto run =
        RunProgram("--headless --frames 5 " + dataArg() + " --assets-dir '" + dir.string() + "'");
    EXPECT_EQ(run.exitCode, 2) << file << run.output;
    EXPECT_NE(run.output.find("content error: " + (dir / file).string()), std::string::npos)
        << run.output;
  }
}

TEST_F(ProgramTest, FolderInPlaceOfTheCatalogSaysSo) {
  testing_support::TempDir assets;
  // The path exists but is no file, which must read differently from a missing catalog.
  std::filesystem::create_directory(assets.path() / "catalog.json");
  const auto run = RunProgram("--headless --frames 5 " + dataArg() + " --assets-dir '" +
                              assets.path().string() + "'");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("catalog.json: is a folder"), std::string::npos) << run.output;
}

// A data folder that is no folder is a usage error: nothing runs that could not save.
TEST_F(ProgramTest, DataFolderThatIsAFileOrEmptyIsAUsageError) {
  const std::filesystem::path file = data.path() / "a-file";
  std::ofstream(file) << "x";
  for (const std::string& arg :
       {"--data-dir '" + file.string() + "'", std::string("--data-dir ''")}) {
    // The case brings its own --data-dir, so the fixture's is not added.
    const auto run = RunProgram("--headless --frames 5 " + arg);
    EXPECT_EQ(run.exitCode, 2) << arg << run.output;
    EXPECT_EQ(RunProgram("--dump-prefs " + arg).exitCode, 2) << arg;
  }
}

// --dump-prefs reads a damaged store as it is and leaves it where it is.
TEST_F(ProgramTest, DumpPrefsChangesNothing) {
  const std::filesystem::path store = data.path() / "prefs.sqlite";
  std::ofstream(store) << "not a store at all, but the player's file";
  // The outcome is ignored on purpose, as only the state of the folder afterwards counts here.
  RunProgram("--dump-prefs " + dataArg());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    names.push_back(entry.path().filename().string());
  // Comparing the whole listing also catches a store that was renamed or a side file left next to
  // it. With one name expected, the unspecified order of the iteration does not matter.
  EXPECT_EQ(names, std::vector<std::string>{"prefs.sqlite"});
  std::stringstream text;
  text << std::ifstream(store).rdbuf();
  EXPECT_EQ(text.str(), "not a store at all, but the player's file");
}

}  // namespace
