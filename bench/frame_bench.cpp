// The frame time of a representative scene against an empty frame, both drawn with GL on an
// EGL surfaceless context at 540x960, measured alternately in one run so that the machine's
// noise hits both alike. Reports the scene's and the empty frame's milliseconds and their
// ratio: for a synthetic scene, and for the real game's Turn, Sponge and Paint stages with a
// carved piece on the lathe (GameFrame/*).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/egl_context.h"
#include "platform/gl/gl_backend.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "real_game.h"

namespace {

using platform::Color;

std::unique_ptr<platform::Engine> MakeEngine(const std::filesystem::path& data) {
  platform::EngineSettings settings;
  settings.dataPath = data;
  settings.preferenceFile.clear();
  auto engine = std::make_unique<platform::Engine>(settings);
  engine->screen().Resize(540, 960);
  return engine;
}

// A lathe mesh of 200 rings by 51 vertices with the wood material, 300 particles, a
// full-screen background, and a canvas of 20 widgets and 10 texts.
void BuildScene(platform::Engine& engine) {
  platform::Scene& scene = engine.scene();
  auto* camera = scene.CreateObject("Camera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<platform::Camera>()->fieldOfView = 40;
  scene.CreateObject("Light")->AddComponent<platform::DirectionalLight>();

  auto* background = scene.CreateObject("Background");
  background->transform().SetPosition({0, 0, 30});
  background->AddComponent<platform::MeshFilter>()->sharedMesh = platform::MakeQuad(80, 30);
  auto* backgroundRenderer = background->AddComponent<platform::MeshRenderer>();
  backgroundRenderer->sortingOrder = -100;
  backgroundRenderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Background");

  std::vector<glm::vec2> profile;
  for (int i = 0; i < 200; ++i) {
    const float t = static_cast<float>(i) / 199.0f;
    profile.push_back({-1.8f + 3.6f * t, 0.5f + 0.25f * std::sin(t * 9.0f)});
  }
  auto* piece = scene.CreateObject("Piece");
  auto mesh = platform::MakeRevolution(profile, 50);  // 51 vertices a ring, the seam twice
  mesh->MarkDynamic();
  piece->AddComponent<platform::MeshFilter>()->sharedMesh = mesh;
  auto* renderer = piece->AddComponent<platform::MeshRenderer>();
  renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Wood");
  auto wood = std::make_shared<platform::Texture2D>(256, 256, Color{0.8f, 0.6f, 0.4f, 1});
  renderer->sharedMaterial->SetTexture("_MainTex", wood);
  renderer->sharedMaterial->SetTexture("_PaintTex",
                                       std::make_shared<platform::Texture2D>(1024, 1024));

  auto* particles = scene.CreateObject("Particles")->AddComponent<platform::ParticleSystem>();
  particles->emissionRate = 0;
  particles->burstCount = 300;
  particles->maxParticles = 300;
  particles->startLifetime = 1e6f;  // all 300 stay alive
  particles->startSpeed = 0.01f;
  particles->startSize = 0.15f;
  particles->shape = platform::ParticleSystem::Shape::Sphere;
  particles->shapeRadius = 2;
  auto flake = std::make_shared<platform::Texture2D>(32, 32, Color{1, 1, 1, 0.5f});
  particles->material = std::make_shared<platform::Material>("Spindle/Particle");
  particles->material->SetTexture("_MainTex", flake);

  auto* canvas = scene.CreateObject("Canvas");
  canvas->AddComponent<platform::Canvas>();
  for (int i = 0; i < 20; ++i) {
    auto* object = scene.CreateObject("Widget", &canvas->transform());
    object->AddComponent<platform::RectTransform>()->Place(
        {0.5f, 0.5f}, {-400 + (i % 5) * 200, -800 + (i / 5) * 400}, {180, 120});
    object->AddComponent<platform::Image>()->color = {0.2f, 0.5f, 0.3f, 0.8f};
  }
  for (int i = 0; i < 10; ++i) {
    auto* object = scene.CreateObject("Text", &canvas->transform());
    object->AddComponent<platform::RectTransform>()->Place(
        {0.5f, 0.5f}, {(i % 2) * 500 - 250, -700 + (i / 2) * 380}, {460, 90});
    auto* text = object->AddComponent<platform::Text>();
    text->text = "Accuracy " + std::to_string(50 + i * 5) + "%";
    text->fontSize = 56;
  }
}

using Clock = std::chrono::steady_clock;

double TimeFrame(platform::Engine& engine, platform::RenderSystem& renderer) {
  const auto start = Clock::now();
  engine.Frame(1.0 / 60);
  renderer.backend().Finish();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Times `frame` against an empty frame, alternately, after a warm-up of both.
template <typename SceneFrame>
void AgainstEmptyFrame(benchmark::State& state, SceneFrame frame) {
  auto emptyEngine = MakeEngine(std::filesystem::temp_directory_path() / "spindle-bench");
  platform::RenderSystem emptyRenderer(*emptyEngine,
                                       platform::gl::CreateGlBackend({.offscreenScreen = true}));
  for (int i = 0; i < 10; ++i) {  // warm up: uploads, glyph baking, shader compiles
    TimeFrame(*emptyEngine, emptyRenderer);
    frame();
  }
  double emptyTotal = 0, sceneTotal = 0;
  for (auto _ : state) {
    const double empty = TimeFrame(*emptyEngine, emptyRenderer);
    const double scene = frame();
    emptyTotal += empty;
    sceneTotal += scene;
    state.SetIterationTime(scene);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["empty_ms"] = emptyTotal / n * 1e3;
  state.counters["scene_ms"] = sceneTotal / n * 1e3;
  state.counters["ratio"] = emptyTotal > 0 ? sceneTotal / emptyTotal : 0;
}

std::unique_ptr<platform::gl::EglContext> MakeContext(benchmark::State& state) {
  std::string error;
  auto context = platform::gl::EglContext::CreateSurfaceless(&error);
  if (!context) state.SkipWithError(("no EGL surfaceless context: " + error).c_str());
  return context;
}

void BM_SceneFrameAgainstEmptyFrame(benchmark::State& state) {
  auto context = MakeContext(state);
  if (!context) return;
  auto sceneEngine = MakeEngine(std::filesystem::temp_directory_path() / "spindle-bench");
  platform::RenderSystem sceneRenderer(*sceneEngine,
                                       platform::gl::CreateGlBackend({.offscreenScreen = true}));
  BuildScene(*sceneEngine);
  AgainstEmptyFrame(state, [&] { return TimeFrame(*sceneEngine, sceneRenderer); });
}

// The real game at 540x960 on the stage `stage` (0 Turn, 1 Sponge, 2 Paint) with a vase
// carved into the wood, nobody touching: the lathe spins, the stage's controls show.
void GameFrame(benchmark::State& state, int stage) {
  auto context = MakeContext(state);
  if (!context) return;
  bench_support::RealGame game(platform::gl::CreateGlBackend({.offscreenScreen = true}), 540, 960,
                               "spindle-frame-bench-game");
  game.Frames(60);  // the level has started and the blank is on the lathe
  game.CarveVase();
  for (int i = 0; i < stage; ++i) {
    game.scene().flow->NextState();
    game.Frames(120);  // past the stage's entrance
  }
  AgainstEmptyFrame(state, [&] { return TimeFrame(game.engine(), game.renderer()); });
}

BENCHMARK(BM_SceneFrameAgainstEmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameFrame, turn, 0)->Name("GameFrame/turn")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameFrame, sponge, 1)->Name("GameFrame/sponge")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(GameFrame, paint, 2)->Name("GameFrame/paint")->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
