#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/render/texture2d.h"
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

// A run without a screen paints on the processor: the texture it exports holds the colour the
// autoplay player says it painted, over a band of the piece, not the bare wood.
TEST_F(ExportProgramTest, AHeadlessExportHoldsThePaint) {
  const auto out = data.path() / "out";
  const auto run = testing_support::RunProgram("--headless --autoplay --levels 1 --export '" +
                                               out.string() + "'" + dataArg());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::smatch said;
  ASSERT_TRUE(std::regex_search(run.output, said, std::regex("painted #([0-9A-Fa-f]{6})")))
      << run.output;
  const long hex = std::strtol(said[1].str().c_str(), nullptr, 16);
  const int painted[3] = {static_cast<int>(hex >> 16), static_cast<int>(hex >> 8 & 255),
                          static_cast<int>(hex & 255)};
  const auto texture = platform::Texture2D::LoadPng((out / "level1.png").string());
  ASSERT_NE(texture, nullptr);
  int inColour = 0;
  const auto& rgba = texture->rgba();
  for (size_t i = 0; i < rgba.size(); i += 4) {
    bool near = true;
    for (int c = 0; c < 3; ++c) near = near && std::abs(rgba[i + c] - painted[c]) <= 8;
    inColour += near;
  }
  // The band is a good part of the side's layout; bare wood has none of a painted colour.
  EXPECT_GT(inColour, texture->width() * texture->height() / 50)
      << inColour << " texels of #" << said[1] << " in " << texture->width() << "x"
      << texture->height();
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
