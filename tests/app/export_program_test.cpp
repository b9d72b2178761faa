/*
 * Runs the program from its command line with --export and checks the exit code together with what
 * is written or printed. One test plays a level and looks for its files, the other gives a folder
 * that cannot be made.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

class ExportProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  }
  std::string dataArg() const { return " --data-dir '" + data.path().string() + "'"; }
  testing_support::TempDir data;
};

TEST_F(ExportProgramTest, EveryFinishedLevelIsExported) {
  const auto out = data.path() / "out";
  const auto run = testing_support::RunProgram("--headless --autoplay --levels 1 --export '" +
                                               out.string() + "'" + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // file_size throws for a missing file, so this checks presence as well as content.
  for (const char* file :
       {"level1.obj", "level1.mtl", "level1.png", "level1.stl", "level1-profile.json"})
    EXPECT_GT(std::filesystem::file_size(out / file), 0u) << file;
}

TEST_F(ExportProgramTest, AnExportFolderThatCannotBeMadeIsAUsageError) {
  // A plain file takes the name, so no folder can be made there.
  std::ofstream(data.path() / "file");
  const auto run = testing_support::RunProgram(
      "--headless --export '" + (data.path() / "file").string() + "'" + dataArg(), true);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("--export: cannot make the folder"), std::string::npos) << run.output;
}

}  // namespace
