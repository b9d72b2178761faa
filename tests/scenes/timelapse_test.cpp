// The carve's timelapse: a long carve or a short one, the GIF holds at most six seconds of
// evenly spread frames at the timelapse's size, in carve order, and reads back as a GIF; and the
// program renders a level it recorded into one.

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "platform/gl/egl_context.h"
#include "platform/render/texture2d.h"
#include "scenes/replay/timelapse.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using spindle::Timelapse;

struct Gif {
  int frames = 0, width = 0, height = 0, centiseconds = 0;
  std::vector<int> firstPixelRed;  // of each frame, to see the order
};

Gif Read(const std::filesystem::path& path) {
  Gif out;
  int code = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &code);
  EXPECT_NE(gif, nullptr) << GifErrorString(code);
  if (!gif) return out;
  EXPECT_EQ(DGifSlurp(gif), GIF_OK);
  out.frames = gif->ImageCount;
  out.width = gif->SWidth;
  out.height = gif->SHeight;
  for (int i = 0; i < gif->ImageCount; ++i) {
    GraphicsControlBlock timing;
    DGifSavedExtensionToGCB(gif, i, &timing);
    out.centiseconds += timing.DelayTime;
    const SavedImage& image = gif->SavedImages[i];
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    out.firstPixelRed.push_back(map->Colors[image.RasterBits[0]].Red);
  }
  DGifCloseFile(gif, &code);
  return out;
}

TEST(TimelapseTest, HoldsAtMostSixSecondsOfTheCarveInOrder) {
  testing_support::TempDir folder;
  for (const int offered : {40, 1000}) {
    Timelapse timelapse;
    platform::Texture2D screen(540, 960);
    for (int i = 0; i < offered; ++i) {
      if (!timelapse.Wants()) {
        timelapse.Skip();
        continue;
      }
      // Each frame a shade further on, so the order shows in the GIF.
      const auto shade = static_cast<uint8_t>(i * 250 / offered);
      for (size_t p = 0; p < screen.rgba().size(); p += 4)
        screen.mutableRgba()[p] = shade;
      timelapse.Offer(screen);
    }
    const auto path = folder.path() / ("carve" + std::to_string(offered) + ".gif");
    std::string error;
    ASSERT_TRUE(timelapse.Write(path, error)) << error;
    const Gif gif = Read(path);
    const int frames = std::min(offered, Timelapse::kFrames);
    EXPECT_EQ(gif.frames, frames) << offered;
    EXPECT_EQ(gif.width, Timelapse::kWidth);
    EXPECT_EQ(gif.height, static_cast<int>(0.46f * 960) * Timelapse::kWidth / 540);
    EXPECT_NEAR(gif.centiseconds, frames * 100 / Timelapse::kFramesPerSecond, 1);
    EXPECT_TRUE(std::is_sorted(gif.firstPixelRed.begin(), gif.firstPixelRed.end()));
    EXPECT_GT(gif.firstPixelRed.back(), 200) << "the end of the carve is in";
  }
}

TEST(TimelapseTest, NothingToShowWritesNothing) {
  testing_support::TempDir folder;
  std::string error;
  EXPECT_FALSE(Timelapse().Write(folder.path() / "none.gif", error));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none.gif"));
}

// The whole way: a level played and recorded, then its recording drawn off-screen into six
// seconds at 15 frames a second, at most 540 pixels wide and 4 MB, on the recorded piece.
TEST(TimelapseTest, TheProgramRendersARecordedLevel) {
  if (testing_support::ProgramPath().empty()) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  std::string error;
  if (!platform::gl::EglContext::CreateSurfaceless(&error))
    GTEST_SKIP() << "no EGL surfaceless GL context here: " << error;
  testing_support::TempDir data;
  const std::string dataArg = " --data-dir '" + data.path().string() + "'";
  const auto play = testing_support::RunProgram("--headless --autoplay --levels 1" + dataArg);
  ASSERT_EQ(play.exitCode, 0) << play.output;
  std::smatch piece;
  ASSERT_TRUE(std::regex_search(play.output, piece, std::regex(R"(piece [0-9a-f]{16}\n)")));
  const auto recording = std::filesystem::directory_iterator(data.path() / "replays")->path();
  const auto gif = data.path() / "carve.gif";
  const auto made = testing_support::RunProgram("--replay '" + recording.string() +
                                                "' --timelapse '" + gif.string() + "'" + dataArg);
  ASSERT_EQ(made.exitCode, 0) << made.output;
  EXPECT_EQ(made.output, piece.str() + "timelapse: " + gif.string() + "\n");
  const Gif read = Read(gif);
  EXPECT_EQ(read.frames, Timelapse::kFrames);
  EXPECT_EQ(read.centiseconds, 600);
  EXPECT_EQ(read.width, Timelapse::kWidth);
  EXPECT_LE(read.width, 540);
  EXPECT_LE(std::filesystem::file_size(gif), 4u << 20);
}

}  // namespace
