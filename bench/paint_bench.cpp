// One paint stamp (the wood mesh drawn unwrapped into the scratch texture over the texels the
// brush can reach, and those copied into the paint) against one whole copy of a 1024²
// texture, on this machine's GL (llvmpipe here), in the same run. Beside it, the stamp as a
// pass over the whole layout followed by a whole copy, and that pass alone (what drawing into
// the other texture and swapping the two would cost). At the end the reporter prints each
// against the copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "painting/brush_rect.h"
#include "painting/stamp_region.h"
#include "platform/engine.h"
#include "platform/gl/egl_context.h"
#include "platform/gl/gl_backend.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "turning/sin_cos_table.h"
#include "turning/turning_mesh_builder.h"

namespace {

constexpr int kTextureSize = 1024;
constexpr int kSegments = 50;
constexpr int kProfilePoints = 150;  // a carved and sanded piece
constexpr glm::vec2 kScreen{540, 960};
constexpr float kBrush = 68;

// GL on an EGL surfaceless context, the paint textures and a carved piece seen as the Paint
// stage sees it, made once for every benchmark.
struct PaintRig {
  std::unique_ptr<platform::gl::EglContext> context;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::RenderSystem> renderer;
  std::shared_ptr<platform::RenderTexture> paint, scratch;
  std::shared_ptr<platform::Mesh> mesh = std::make_shared<platform::Mesh>();
  std::shared_ptr<platform::Material> material =
      std::make_shared<platform::Material>("Spindle/UVSpacePaint");
  glm::mat4 projection{1.0f}, modelView{1.0f};
  spindle::BrushRect brush;
  std::vector<glm::vec4> scratchVertices;

  bool Make() {
    std::string error;
    context = platform::gl::EglContext::CreateSurfaceless(&error);
    if (!context) {
      std::fprintf(stderr, "no GL here: %s\n", error.c_str());
      return false;
    }
    platform::EngineSettings settings;
    settings.preferenceFile.clear();
    settings.dataPath = std::filesystem::temp_directory_path();
    engine = std::make_unique<platform::Engine>(settings);
    engine->screen().Resize(static_cast<int>(kScreen.x), static_cast<int>(kScreen.y));
    renderer = std::make_unique<platform::RenderSystem>(
        *engine, platform::gl::CreateGlBackend({.offscreenScreen = true}));
    for (auto* t : {&paint, &scratch}) {
      *t = std::make_shared<platform::RenderTexture>(kTextureSize, kTextureSize);
      (*t)->wrapMode = platform::Texture2D::Wrap::Repeat;
      engine->graphics().Create(**t);
    }
    spindle::SinCosTable::Calculate(kSegments);
    std::vector<glm::vec2> profile;
    for (int i = 0; i < kProfilePoints; ++i) {
      const float x = -2.5f + 5.0f * static_cast<float>(i) / (kProfilePoints - 1);
      profile.emplace_back(x, 0.75f + 0.2f * std::sin(x * 1.7f));
    }
    spindle::TurningMeshBuilder::BuildMesh(*mesh, profile, {0, 0}, 5, 1, kSegments);
    // The piece upright, 15 units in front of a perspective camera, the brush on its middle.
    modelView = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -15)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 0, 1));
    projection = glm::perspective(glm::radians(52.0f), kScreen.x / kScreen.y, 0.3f, 1000.0f);
    brush = spindle::BrushRectAt(kScreen / 2.0f, kBrush, kScreen);
    material->SetTexture("_BrushTex",
                         std::make_shared<platform::Texture2D>(64, 64, platform::Color::White()));
    material->SetMatrix("_PMatrix", projection);
    material->SetMatrix("_MVMatrix", modelView);
    material->SetVector("_BrushUVRect", brush.rect);
    material->SetVector("_BrushUVClamp", brush.clamp);
    material->SetColor("_BrushColor", {0.2f, 0.3f, 0.8f, 1});
    material->SetTexture("_MainTex", paint);
    return true;
  }

  // The stamp as the painting controller makes it.
  // The stamp as the painting controller makes it; returns the texels it drew.
  int Stamp() {
    int texels = 0;
    for (const spindle::TexelRect& r : spindle::StampRegion(
             *mesh, projection, modelView, brush.clamp, kTextureSize, scratchVertices)) {
      if (r.empty()) continue;
      material->SetVector("_UVRegion",
                          glm::vec4(r.x, r.y, r.width, r.height) / float(kTextureSize));
      {
        platform::ActiveRenderTextureScope scope(engine->graphics(), scratch.get());
        engine->graphics().SetViewport(r.x, r.y, r.width, r.height);
        engine->graphics().DrawMeshNow(*mesh, glm::mat4(1.0f), *material, 0);
      }
      engine->graphics().CopyRect(*scratch, *paint, r.x, r.y, r.width, r.height);
      texels += r.width * r.height;
    }
    return texels;
  }
  // The pass over the whole layout.
  void DrawWhole() {
    material->SetVector("_UVRegion", {0, 0, 1, 1});
    platform::ActiveRenderTextureScope scope(engine->graphics(), scratch.get());
    engine->graphics().DrawMeshNow(*mesh, glm::mat4(1.0f), *material, 0);
  }
  void Finish() { renderer->backend().Finish(); }
};

PaintRig& Rig() {
  static PaintRig rig;
  static const bool made = rig.Make();
  if (!made) std::exit(1);
  return rig;
}

void Copy(benchmark::State& state) {
  PaintRig& rig = Rig();
  for (auto _ : state) {
    rig.engine->graphics().Blit(*rig.scratch, rig.paint.get());
    rig.Finish();
  }
}

void Stamp(benchmark::State& state) {
  PaintRig& rig = Rig();
  int texels = 0;
  for (auto _ : state) {
    texels = rig.Stamp();
    rig.Finish();
  }
  state.counters["vertices"] = rig.mesh->vertexCount();
  state.counters["texels"] = texels;
}

void WholeStamp(benchmark::State& state) {
  PaintRig& rig = Rig();
  for (auto _ : state) {
    rig.DrawWhole();
    rig.engine->graphics().Blit(*rig.scratch, rig.paint.get());
    rig.Finish();
  }
}

void WholeDrawOnly(benchmark::State& state) {
  PaintRig& rig = Rig();
  for (auto _ : state) {
    rig.DrawWhole();
    rig.Finish();
  }
}

BENCHMARK(Copy)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(Stamp)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(WholeStamp)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(WholeDrawOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration)
        times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double copy = times_["Copy/real_time"];
    if (copy <= 0) return;
    std::printf("\nagainst one whole %d² copy (%.0f us):\n", kTextureSize, copy);
    for (const char* name : {"Stamp", "WholeStamp", "WholeDrawOnly"})
      std::printf("  %-13s %8.0f us  %6.2f x\n", name, times_[std::string(name) + "/real_time"],
                  times_[std::string(name) + "/real_time"] / copy);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
