// The program on a player's own SVG pattern: one practice level that leaves the stored
// progress alone, a clear refusal of a bad drawing, and drawings in the data folder joining
// the level list.
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

// Each test gets a new fixture, so drawings and stored progress never carry over from one test to
// the next.
class PatternProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running at all.
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  // Returns the path in single quotes, ready to be joined to a command line.
  std::string Write(const std::string& name, const std::string& text) {
    const auto file = files.path() / name;
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(file) << text;
    return "'" + file.string() + "'";
  }
  std::string dataArg() const { return " --data-dir '" + data.path().string() + "'"; }
  // Two folders, so that a drawing named by --pattern lies outside the data folder.
  testing_support::TempDir files, data;
};

// A vase as a vector editor writes it: a document type, a layer moved by a transform, relative
// curves.
const char* kVase =
    "<?xml version='1.0' encoding='UTF-8'?>"
    "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
    "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>"
    "<svg xmlns='http://www.w3.org/2000/svg' width='60mm' height='140mm' viewBox='0 0 60 140'>"
    "<g transform='translate(-20,-10)'><path style='fill:#c8a078' d='m 40,12 h 20 c 0,6 -6,8 "
    "-6,14 c 0,10 18,22 18,48 c 0,24 -10,40 -14,62 h -16 c -4,-22 -14,-38 -14,-62 c 0,-26 18,-38 "
    "18,-48 c 0,-6 -6,-8 -6,-14 z'/></g></svg>";

TEST_F(PatternProgramTest, AutoplayPlaysOnePracticeLevelOnTheDrawing) {
  // Five levels are asked for, yet the summary must say 1 of 1: a pattern given this way is the
  // whole session.
  const auto run = testing_support::RunProgram("--headless --autoplay --levels 5 --pattern " +
                                               Write("vase.svg", kVase) + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("level 1: accuracy"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("1 of 1 levels played, 1 passed"), std::string::npos) << run.output;
  // A second run on the same data folder prints what the first one stored; no money entry may be
  // there.
  const auto dump = testing_support::RunProgram("--dump-prefs" + dataArg());
  EXPECT_EQ(dump.output.find("\"money\":"), std::string::npos) << dump.output;
}

// A pawn whose collar stands square to the axis: the sponge pressed up along the body runs into
// the collar's face and has to get under it to go on to the neck and the head.
TEST_F(PatternProgramTest, AutoplaySandsPastASharpCollar) {
  const auto run = testing_support::RunProgram(std::string("--headless --autoplay --pattern '") +
                                               SPINDLE_TEST_FIXTURES + "/pawn.svg'" + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("1 of 1 levels played, 1 passed"), std::string::npos) << run.output;
}

TEST_F(PatternProgramTest, ABadDrawingIsAUsageErrorThatNamesTheFileAndTheReason) {
  // The drawing is well-formed XML without any path, so the refusal has to come from its content.
  const auto run = testing_support::RunProgram(
      "--headless --autoplay --pattern " + Write("blob.svg", "<svg/>") + dataArg(), true);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("blob.svg holds no closed path"), std::string::npos) << run.output;
}

TEST_F(PatternProgramTest, DrawingsInTheDataFolderJoinTheLevelsAndBadOnesAreSkipped) {
  std::filesystem::create_directories(data.path() / "patterns");
  std::ofstream(data.path() / "patterns" / "vase.svg") << kVase;
  // A single open line, which encloses nothing.
  std::ofstream(data.path() / "patterns" / "scribble.svg") << "<svg><path d='M0,0 L9,9'/></svg>";
  const auto run = testing_support::RunProgram("--headless --frames 2 --verbose" + dataArg(), true);
  // A bad drawing found in the folder leaves the exit code at 0, whereas one named by --pattern
  // ends with 2.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("pattern skipped: "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("scribble.svg holds no closed path"), std::string::npos) << run.output;
  // The good drawing must still be listed after the built-in ones, though its neighbour was
  // skipped.
  EXPECT_NE(run.output.find("patterns: 12 built in, then vase"), std::string::npos) << run.output;
}

}  // namespace
