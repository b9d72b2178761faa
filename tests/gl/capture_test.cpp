/*
 * Checks two components with real rendering: one saves the camera's view as a PNG when Space is
 * pressed, the other renders into a cube texture and binds it to its object's material. The
 * fixture supplies a main camera with a known background and a scripted keyboard, and Frames moves
 * the engine on so that key presses and cube rendering take effect. The choice of cube faces is
 * tested apart, without an engine.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gl/gl_test_support.h"
#include "painting/render_to_cubemap.h"
#include "painting/save_render_texture.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace {

using platform::Log;

class CaptureTest : public testing_support::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip in the base SetUp returns only from that function, so without this check the lines
    // below would still run for a skipped test.
    if (IsSkipped()) return;
    engine->SetInputSource(&script);
    auto* camera = engine->scene().CreateObject("Camera")->AddComponent<platform::Camera>();
    camera->isMainCamera = true;
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(1.0 / 60);
  }
  platform::ScriptedInput script;
};

TEST_F(CaptureTest, SpaceWritesTheCameraViewToTheDataFolderEachTime) {
  engine->scene().CreateObject("Capture")->AddComponent<spindle::SaveRenderTexture>();
  const std::filesystem::path file = dataDir.path() / "SavedScreen.png";
  script.KeyPress(platform::Key::Space).Wait(1);
  Frames(3);
  auto first = platform::Texture2D::LoadPng(file.string());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->width(), kWidth);
  EXPECT_EQ(first->height(), kHeight);
  // Nothing in the scene has a mesh, so the view is all background: 0.2, 0.4 and 0.6 times 255
  // give 51, 102 and 153.
  EXPECT_EQ(testing_support::TexelAt(*first, 5, 5), (testing_support::Rgba{51, 102, 153, 255}));

  // If the first file stayed, the check below would pass without a second write.
  std::filesystem::remove(file);
  script.KeyPress(platform::Key::Space).Wait(1);
  Frames(3);
  EXPECT_TRUE(std::filesystem::exists(file)) << "a second press writes again";
}

TEST_F(CaptureTest, AWriteThatFailsIsAnError) {
  // A folder stands where the file should go.
  const std::filesystem::path blocked = dataDir.path() / "blocked";
  std::filesystem::create_directories(blocked);
  auto* capture =
      engine->scene().CreateObject("Capture")->AddComponent<spindle::SaveRenderTexture>();
  capture->path = blocked;
  Log::ClearRecent();
  EXPECT_FALSE(capture->SaveTexture());
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "capture not saved"));
}

// 63 has the lowest six bits set, one for each face. With one face per frame, frame 4 gives 16 and
// frame 6 wraps round to 1.
TEST(RenderToCubemapFacesTest, OneFacePerFrameTakesTheSixInTurn) {
  spindle::RenderToCubemap cubemap;
  EXPECT_EQ(cubemap.FaceMask(4), 63);
  cubemap.oneFacePerFrame = true;
  for (int frame = 0; frame <= 6; ++frame)
    EXPECT_EQ(cubemap.FaceMask(frame), 1 << (frame % 6)) << "frame " << frame;
}

TEST_F(CaptureTest, CubemapIsMadeAnewAfterBeingDisabledAndBoundAgain) {
  auto* ball = engine->scene().CreateObject("Ball");
  ball->AddComponent<platform::MeshFilter>()->sharedMesh = platform::MakeQuad(1, 1);
  auto material = std::make_shared<platform::Material>("Spindle/Cube");
  ball->AddComponent<platform::MeshRenderer>()->sharedMaterial = material;
  auto* cubemap = ball->AddComponent<spindle::RenderToCubemap>();
  cubemap->cubemapSize = 16;
  Frames(1);
  // Holding this pointer keeps the texture object alive after the component drops it, so IsCreated
  // can still be asked and the new texture cannot turn up at the same address.
  const auto first = cubemap->cubeTexture();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(cubemap->captureCamera(), nullptr);
  EXPECT_FALSE(cubemap->captureCamera()->enabled()) << "renders only when asked";
  EXPECT_EQ(first->dimension, platform::RenderTexture::Dimension::Cube);
  auto bound = [&] {
    const auto* t = material->GetTexture("_Cube");
    return t ? std::get<std::shared_ptr<platform::RenderTexture>>(*t) : nullptr;
  };
  EXPECT_EQ(bound(), first);
  // Rendered: a new texture is transparent, a rendered face holds the camera's background.
  auto face = engine->graphics().Capture(first.get(), 3);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(testing_support::TexelAt(*face, 8, 8).a, 255);

  cubemap->SetEnabled(false);
  EXPECT_EQ(cubemap->cubeTexture(), nullptr);
  EXPECT_FALSE(first->IsCreated());
  cubemap->SetEnabled(true);
  Frames(1);
  ASSERT_NE(cubemap->cubeTexture(), nullptr);
  EXPECT_NE(cubemap->cubeTexture(), first);
  // The material must follow to the new texture, or it would go on pointing at the released one.
  EXPECT_EQ(bound(), cubemap->cubeTexture());
}

}  // namespace
