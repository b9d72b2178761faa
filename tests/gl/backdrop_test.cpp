#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "gl/gl_test_support.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace {

using platform::Color;

constexpr int kWidth = 64, kHeight = 64;

// What the frame shows: a gradient backdrop that covers the middle of the view only, so that
// the camera's clear shows around it, and a small square drawn over it.
struct Look {
  Color dark{0, 0, 0, 1};
  Color clear{0.2f, 0.2f, 0.2f, 1};
  float backdropX = 0;
  float squareX = -1;
  float squareZ = 0;
  bool backdrop = true;
  int width = kWidth;
};

class Stage {
 public:
  explicit Stage(const std::filesystem::path& data) {
    platform::EngineSettings settings;
    settings.dataPath = data;
    settings.preferenceFile.clear();
    engine_ = std::make_unique<platform::Engine>(settings);
    renderer_ = std::make_unique<platform::RenderSystem>(
        *engine_, platform::gl::CreateGlBackend({.offscreenScreen = true}));
    platform::Scene& scene = engine_->scene();
    auto* eye = scene.CreateObject("Camera");
    eye->transform().SetPosition({0, 0, -6});
    camera_ = eye->AddComponent<platform::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 2;
    camera_->isMainCamera = true;
    backdrop_ = std::make_shared<platform::Material>("Spindle/Background");
    backdrop_->SetColor("_LightColor", Color{1, 1, 1, 1});
    backdropObject_ = Add(platform::MakeQuad(2.5f, 3), backdrop_, -100);
    auto square = std::make_shared<platform::Material>("Spindle/UnlitColor");
    square->SetColor("_Color", Color{1, 0, 0, 1});
    square_ = Add(platform::MakeQuad(0.5f, 0.5f), square, 0);
  }
  ~Stage() {
    renderer_.reset();
    engine_.reset();
  }

  void Show(const Look& look) {
    engine_->screen().Resize(look.width, kHeight);
    camera_->backgroundColor = look.clear;
    backdrop_->SetColor("_DarkColor", look.dark);
    backdropObject_->transform().SetPosition({look.backdropX, 0, 1});
    backdropObject_->SetActive(look.backdrop);
    square_->transform().SetPosition({look.squareX, 0, look.squareZ});
  }
  std::shared_ptr<platform::Texture2D> Frame() {
    engine_->Frame(1.0 / 60);
    return engine_->graphics().Capture(nullptr);
  }

 private:
  platform::GameObject* Add(std::shared_ptr<platform::Mesh> mesh,
                            std::shared_ptr<platform::Material> material, int order) {
    auto* object = engine_->scene().CreateObject("Mesh");
    object->AddComponent<platform::MeshFilter>()->sharedMesh = std::move(mesh);
    auto* renderer = object->AddComponent<platform::MeshRenderer>();
    renderer->sharedMaterial = std::move(material);
    renderer->sortingOrder = order;
    return object;
  }

  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::RenderSystem> renderer_;
  platform::Camera* camera_ = nullptr;
  std::shared_ptr<platform::Material> backdrop_;
  platform::GameObject* backdropObject_ = nullptr;
  platform::GameObject* square_ = nullptr;
};

using BackdropTest = testing_support::GlTest;

// A backdrop that held still for a few frames is copied back rather than drawn; whatever then
// changes, the frame must be the one a fresh engine draws of the new look.
TEST_F(BackdropTest, AStillBackdropCopiedBackFollowsEveryChange) {
  const struct {
    std::string what;
    std::function<void(Look&)> change;
  } cases[] = {
      {"nothing", [](Look&) {}},
      {"its colour",
       [](Look& look) {
         look.dark = {0, 0.5f, 1, 1};
       }},
      {"the clear around it",
       [](Look& look) {
         look.clear = {0.9f, 0.1f, 0.1f, 1};
       }},
      {"its place", [](Look& look) { look.backdropX = 0.6f; }},
      {"the square over it", [](Look& look) { look.squareX = 1; }},
      // Behind where it was: the depth the last frame left must be gone.
      {"the square's depth", [](Look& look) { look.squareZ = 0.5f; }},
      // No backdrop to copy back: the clear must still be drawn.
      {"it gone", [](Look& look) { look.backdrop = false; }},
      {"the screen's size", [](Look& look) { look.width = 48; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Look look;
    Stage held(dataDir.path() / "held");
    held.Show(look);
    for (int i = 0; i < 4; ++i) held.Frame();
    c.change(look);
    held.Show(look);
    const auto seen = held.Frame();
    const auto again = held.Frame();

    Stage fresh(dataDir.path() / "fresh");
    fresh.Show(look);
    const auto expected = fresh.Frame();
    ASSERT_EQ(seen->width(), expected->width());
    EXPECT_EQ(seen->rgba(), expected->rgba());
    EXPECT_EQ(again->rgba(), expected->rgba());
  }
}

}  // namespace
