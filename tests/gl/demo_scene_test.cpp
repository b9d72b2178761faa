#include <gtest/gtest.h>

#include <filesystem>

#include "gl/gl_test_support.h"
#include "platform/render/camera.h"
#include "platform/window/game_loop.h"
#include "scenes/demo_scene.h"

namespace {

using testing_support::Rgba;
using testing_support::TexelAt;

// The run command's off-screen path: the demo scene for 30 frames on EGL surfaceless, saved as
// a PNG, shows its background gradient, the lit wood piece and the widgets' text.
TEST(DemoSceneTest, RunsOffscreenAndSavesTheLastFrame) {
  std::string error;
  if (!platform::gl::EglContext::CreateSurfaceless(&error))
    GTEST_SKIP() << "no EGL surfaceless GL context here: " << error;
  testing_support::TempDir dir;
  platform::EngineSettings settings;
  settings.dataPath = dir.path();
  settings.preferenceFile.clear();
  platform::Engine engine(settings);
  scenes::BuildDemoScene(engine);
  const auto path = dir.path() / "shots" / "demo.png";
  ASSERT_EQ(platform::RunOffscreen(
                engine, {.width = 540, .height = 960, .frames = 30, .screenshotPath = path}),
            0);
  auto shot = platform::Texture2D::LoadPng(path.string());
  ASSERT_NE(shot, nullptr);
  ASSERT_EQ(shot->width(), 540);
  ASSERT_EQ(shot->height(), 960);

  EXPECT_GT(TexelAt(*shot, 4, 955).r, TexelAt(*shot, 4, 4).r + 60);  // light at the top

  // Just above the piece's axis, facing the camera, clear of the paint: lit wood.
  const auto* camera = platform::Camera::main(engine.scene());
  ASSERT_NE(camera, nullptr);
  const glm::vec3 piece = camera->WorldToScreenPoint({-1.5f, 0.8f, -0.4f});
  const Rgba wood = TexelAt(*shot, static_cast<int>(piece.x), static_cast<int>(piece.y));
  EXPECT_GT(wood.r, 150) << wood;
  EXPECT_GT(wood.r, wood.g) << wood;
  EXPECT_GT(wood.g, wood.b) << wood;

  // The title's dark brown letters inside its rect (the top 160 canvas units below 90).
  int letters = 0;
  for (int y = 960 - 125; y < 960 - 45; ++y)
    for (int x = 20; x < 520; ++x) {
      const Rgba c = TexelAt(*shot, x, y);
      letters += std::abs(c.r - 64) < 12 && std::abs(c.g - 36) < 12 && std::abs(c.b - 20) < 12;
    }
  EXPECT_GT(letters, 1500);
}

TEST(GameLoopTest, ReadsWindowSizes) {
  struct Case {
    const char* text;
    std::optional<std::pair<int, int>> size;
  };
  const Case cases[] = {{"540x960", std::pair{540, 960}},
                        {"1080X1920", std::pair{1080, 1920}},
                        {"540", std::nullopt},
                        {"x960", std::nullopt},
                        {"540x", std::nullopt},
                        {"54ax960", std::nullopt},
                        {"540x960x2", std::nullopt},
                        {"0x0", std::nullopt},
                        {"-540x960", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(platform::ParseSize(c.text), c.size) << c.text;
}

}  // namespace
