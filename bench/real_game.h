/*
 * Sets up a whole game scene on its own engine, steps it by a fixed sixtieth of a second and can
 * cut a fixed vase outline into the wood. Construction empties the data folder, sizes the screen,
 * attaches the renderer and only then builds the scene, from content loaded once per process.
 * CarveVase works on the scene's wood directly, with no chisel or frames involved. Destruction
 * removes the folder again.
 */
#pragma once

// The game as the program builds it, for benchmarks that measure what a player's device does:
// a fresh data folder, the stored level 1, sound on the headless mixer, drawing with the
// backend given.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/physics2d/rigidbody_2d.h"
#include "platform/render/render_system.h"
#include "platform/scene/game_object.h"
#include "scenes/game_content.h"
#include "scenes/game_scene.h"

namespace bench_support {

// The static is filled on the first call only. A failed load ends the process, so callers get a
// reference they need not check.
inline const spindle::GameContent& Content() {
  std::string error;
  static const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
  if (!content) std::abort();
  return *content;
}

class RealGame {
 public:
  RealGame(std::unique_ptr<platform::RenderBackend> backend, int width, int height,
           const std::string& folder)
      : data_(Fresh(folder)), engine_(Settings(data_)) {
    engine_.screen().Resize(width, height);
    renderer_ = std::make_unique<platform::RenderSystem>(engine_, std::move(backend));
    scene_ = spindle::BuildGameScene(engine_, Content(), {.seed = 1u});
  }
  ~RealGame() {
    // The renderer goes first, while the scene and the engine it was built on still exist; left to
    // member order, the scene would go before it.
    renderer_.reset();
    std::filesystem::remove_all(data_);
  }

  platform::Engine& engine() { return engine_; }
  platform::RenderSystem& renderer() { return *renderer_; }
  const spindle::GameScene& scene() const { return scene_; }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_.Frame(1.0 / 60);
  }
  // The chisel on the lathe, or null between stages.
  spindle::Chisel* ActiveChisel() const {
    for (spindle::Chisel* chisel : scene_.lathe.chisels)
      if (chisel->gameObject().activeInHierarchy()) return chisel;
    return nullptr;
  }
  // Takes the area under a vase of about 500 profile points out of the wood in one cut.
  void CarveVase() {
    spindle::WoodShapeController& wood = *scene_.lathe.wood;
    using ClipperLib::cInt;
    // The bounds start inverted, so the first point of the outline sets both ends.
    cInt xLo = std::numeric_limits<cInt>::max(), xHi = std::numeric_limits<cInt>::min();
    cInt yLo = xLo, yHi = xHi;
    for (const ClipperLib::IntPoint& p : *wood.polygon()) {
      xLo = std::min(xLo, p.X), xHi = std::max(xHi, p.X);
      yLo = std::min(yLo, p.Y), yHi = std::max(yHi, p.Y);
    }
    const double radius = static_cast<double>(yHi - yLo), length = static_cast<double>(xHi - xLo);
    // The two bottom corners lie ten wood heights below and one wood length beyond each end, so
    // the slanted sides of the clip stay clear of the wood.
    const cInt below = yLo - 10 * (yHi - yLo);
    spindle::IntPolygon clip = {{xLo - (xHi - xLo), below}, {xHi + (xHi - xLo), below}};
    constexpr int kPoints = 500;
    // Runs from right to left, carrying on from the bottom right corner so that the outline does
    // not cross itself. For a wood 1000 units high, r is about 590 at both ends and 880 in the
    // middle, measured down from yHi; what lies below the curve is cut.
    for (int i = kPoints; i >= 0; --i) {
      const double t = static_cast<double>(i) / kPoints;
      const double r = radius * (0.72 + 0.16 * std::sin(3.14159265 * (1.6 * t - 0.3)));
      clip.push_back({xLo + static_cast<cInt>(t * length), yHi - static_cast<cInt>(r)});
    }
    wood.Clip(clip);
  }

 private:
  // Deletes what an earlier run left under this name and returns the path without creating it.
  static std::filesystem::path Fresh(const std::string& folder) {
    const auto path = std::filesystem::temp_directory_path() / folder;
    std::filesystem::remove_all(path);
    return path;
  }
  static platform::EngineSettings Settings(const std::filesystem::path& data) {
    platform::EngineSettings settings;
    settings.dataPath = data;
    settings.preferenceFile.clear();
    return settings;
  }

  // The order of these members matters: the engine's settings are made from data_, and the audio,
  // renderer and scene are built on the engine, so they come after it and are destroyed before it.
  std::filesystem::path data_;
  platform::Engine engine_;
  platform::AudioSystem audio_{engine_, platform::AudioSystem::Backend::Headless};
  std::unique_ptr<platform::RenderSystem> renderer_;
  spindle::GameScene scene_;
};

}  // namespace bench_support
