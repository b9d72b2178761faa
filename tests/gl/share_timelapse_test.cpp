#include <gtest/gtest.h>

#include <filesystem>

#include "game/game_play_controller.h"
#include "gl/gl_test_support.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "scenes/replay/share_timelapse.h"

namespace {

using platform::Log;

class ShareTimelapseTest : public testing_support::GlTest {};

// SHARE after a carve drawn for real: the toast over the results' buttons stays a few words,
// and the path goes to the log for whoever looks for the file.
TEST_F(ShareTimelapseTest, ShareSaysSavedInAFewWordsAndLogsWhere) {
  auto* camera = engine->scene().CreateObject("Camera")->AddComponent<platform::Camera>();
  camera->isMainCamera = true;
  auto* share =
      engine->scene().CreateObject("Share")->AddComponent<spindle::ShareTimelapse>();
  spindle::GamePlayController::state(*engine) = spindle::GamePlayController::State::Turn;
  for (int i = 0; i < 10; ++i) {
    DrawFrame();
    share->AfterDraw();
  }
  Log::ClearRecent();
  share->ShareClicked();

  EXPECT_EQ(engine->services().toastScreen().text(), "Timelapse saved");
  const std::filesystem::path folder = dataDir.path() / "timelapses";
  ASSERT_TRUE(std::filesystem::is_directory(folder));
  const std::filesystem::path gif = std::filesystem::directory_iterator(folder)->path();
  EXPECT_EQ(gif.extension(), ".gif");
  EXPECT_TRUE(Log::Contains(Log::Level::Info, gif.string()));
}

}  // namespace
