#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/gl/egl_context.h"
#include "platform/gl/gl_backend.h"
#include "platform/render/graphics.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "support/temp_dir.h"

namespace testing_support {

// An engine drawing with real GL on an EGL surfaceless context (no display needed), its
// screen a small off-screen framebuffer.
class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 64;
  static constexpr int kHeight = 64;

  void SetUp() override {
    std::string error;
    context = platform::gl::EglContext::CreateSurfaceless(&error);
    if (!context) GTEST_SKIP() << "no EGL surfaceless GL context here: " << error;
    MakeEngine();
    UseBackend({.offscreenScreen = true});
  }

  // An engine with no drawing backend yet, its data in the test's own folder.
  void MakeEngine() {
    platform::EngineSettings settings;
    settings.dataPath = dataDir.path();
    settings.preferenceFile.clear();
    engine = std::make_unique<platform::Engine>(settings);
    engine->screen().Resize(kWidth, kHeight);
  }

  // Draws with a new backend made with `options`.
  void UseBackend(platform::gl::GlBackendOptions options) {
    renderer.reset();
    auto backend = platform::gl::CreateGlBackend(options);
    ASSERT_NE(backend, nullptr);
    renderer = std::make_unique<platform::RenderSystem>(*engine, std::move(backend));
  }

  void TearDown() override {
    renderer.reset();
    engine.reset();
    context.reset();
  }

  // Runs a frame and reads the screen back.
  std::shared_ptr<platform::Texture2D> DrawFrame() {
    engine->Frame(1.0 / 60);
    return engine->graphics().Capture(nullptr);
  }

  TempDir dataDir;
  std::unique_ptr<platform::gl::EglContext> context;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::RenderSystem> renderer;
};

// A texel as 0..255 bytes, for readable failures.
struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
inline Rgba TexelAt(const platform::Texture2D& t, int x, int y) {
  const uint8_t* p = &t.rgba()[static_cast<size_t>(y * t.width() + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}
inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace testing_support
