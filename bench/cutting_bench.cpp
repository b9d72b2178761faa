// One cutting move end to end — the swept polygon, the difference, the ring form, the profile,
// the collider and its physics shape, the lathe mesh (50 segments) and the silhouette — on
// carved profiles of about 10 to 2,000 points, smooth and jagged. Beside each: the bare
// difference of the same two polygons, and a memcpy of as many bytes as the two meshes hold,
// in the same run. At the end the reporter prints the ratios and how many moves fit into one
// 20 ms physics step; and undo of one such move (the polygon kept before it put back, with the
// same rebuilds) against the move itself, with the bytes the kept polygon takes. main() first
// carves a vase the way a player would and reports the vertex counts that real carving gives.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/stroke_history.h"
#include "platform/engine.h"
#include "platform/gl/egl_context.h"
#include "platform/gl/gl_backend.h"
#include "platform/physics2d/physics_world_2d.h"
#include "platform/render/headless_backend.h"
#include "real_game.h"
#include "scenes/autoplay/autoplay_player.h"
#include "support/carved_profiles.h"
#include "support/turning_scene.h"
#include "turning/math_extension.h"
#include "turning/vector_ex.h"

namespace {

using spindle::IntPolygon;
using spindle::VectorEx;

constexpr float kPi = 3.14159265f;

std::unique_ptr<platform::Engine> MakeEngine() {
  platform::EngineSettings settings;
  settings.dataPath = std::filesystem::temp_directory_path() / "spindle-cutting-bench";
  settings.preferenceFile.clear();
  return std::make_unique<platform::Engine>(settings);
}

struct Bench {
  std::unique_ptr<platform::Engine> engine = MakeEngine();
  testing_support::TurningScene lathe;
  IntPolygon carve;
  IntPolygon carved;  // the wood's polygon before the move
  glm::vec2 from{0.0f}, to{0.0f};

  Bench(int points, bool jagged) {
    lathe = testing_support::BuildTurningScene(*engine);
    engine->Frame(1.0 / 60);
    carve = testing_support::CarvePolygon(points, jagged);
    Restore();
    carved = *lathe.wood->polygon();
    // A 0.01 move up near the middle whose top just reaches into the highest wood under it.
    float deepest = 0;
    for (const glm::vec2& p : lathe.wood->Edge())
      if (std::fabs(p.x - 0.013f) < 0.1f) deepest = std::max(deepest, p.y);
    to = {0.013f, -deepest - 0.2f + 0.004f};
    from = to - glm::vec2(0, 0.01f);
    lathe.chisel->BuildClipPolygon(from, to);
  }
  // Back to the carved profile, its physics shape built too, so that the timed move pays for
  // changing both.
  void Restore() {
    lathe.wood->InitOrResetState();
    lathe.wood->Clip(carve);
    engine->physics2d().PhysicsStep(0.02f);
  }
  size_t MeshBytes() const {
    const platform::Mesh& m = lathe.latheMesh();
    const platform::Mesh& s = *lathe.silhouette->mesh;
    return m.vertices().size() * (12 + 8 + 8 + 12) + m.indices().size() * 4 +
           s.vertices().size() * 12 + s.indices().size() * 4;
  }
};

void Move(benchmark::State& state, int points, bool jagged) {
  Bench b(points, jagged);
  for (auto _ : state) {
    state.PauseTiming();
    b.Restore();
    state.ResumeTiming();
    b.lathe.chisel->BuildClipPolygon(b.from, b.to);
    b.lathe.wood->Clip(*b.lathe.chisel);
    b.engine->physics2d().PhysicsStep(0.02f);  // the collider's physics shape is rebuilt
    benchmark::DoNotOptimize(b.lathe.latheMesh().vertices().data());
  }
  state.counters["profile_points"] = static_cast<double>(b.lathe.wood->Edge().size());
  state.counters["mesh_bytes"] = static_cast<double>(b.MeshBytes());
}

// The same short move at the same place and depth whatever the profile's point count: the
// chisel's top rises 0.01 near x = 0.013 to 0.004 into the smooth curve's highest point under
// it. A cut that costs what it changes takes about as long on 2,000 points as on 500.
void LocalMove(benchmark::State& state, int points) {
  Bench b(points, false);
  const float x = 0.013f;
  float highest = 0;  // the profile's greatest radius under the chisel's width
  for (float u = x - 0.1f; u <= x + 0.1f; u += 0.0001f)
    highest = std::max(highest, testing_support::CarvedRadius(false, 0, u));
  const glm::vec2 to{x, -highest - 0.2f + 0.004f};
  const glm::vec2 from = to - glm::vec2(0, 0.01f);
  // Between moves the piece is put back by the game's own undo, which rewrites only what the
  // move changed: the move then starts as one in a run of cuts does. Rebuilding the whole piece
  // instead (as Move does) leaves the larger piece's lists out of the caches, which a real
  // run of cuts never does.
  auto* history = b.lathe.wood->gameObject().AddComponent<spindle::StrokeHistory>();
  history->wood = b.lathe.wood;
  auto move = [&] {
    b.lathe.chisel->BuildClipPolygon(from, to);
    b.lathe.wood->Clip(*b.lathe.chisel);
    b.engine->physics2d().PhysicsStep(0.02f);
  };
  history->BeginStroke(glm::vec3(0.0f));
  move();
  for (auto _ : state) {
    state.PauseTiming();
    history->EndStroke();
    if (!history->Undo()) state.SkipWithError("the move cut nothing");
    b.engine->physics2d().PhysicsStep(0.02f);
    history->BeginStroke(glm::vec3(0.0f));
    state.ResumeTiming();
    move();
    benchmark::DoNotOptimize(b.lathe.latheMesh().vertices().data());
  }
  state.counters["profile_points"] = static_cast<double>(b.lathe.wood->Edge().size());
}

void Undo(benchmark::State& state, int points, bool jagged) {
  Bench b(points, jagged);
  auto* history = b.lathe.wood->gameObject().AddComponent<spindle::StrokeHistory>();
  history->wood = b.lathe.wood;
  for (auto _ : state) {
    state.PauseTiming();
    b.Restore();
    history->Clear(glm::vec3(0.0f));
    history->BeginStroke(glm::vec3(0.0f));
    b.lathe.chisel->BuildClipPolygon(b.from, b.to);
    b.lathe.wood->Clip(*b.lathe.chisel);
    history->EndStroke();
    state.ResumeTiming();
    if (!history->Undo()) state.SkipWithError("the move cut nothing");
    b.engine->physics2d().PhysicsStep(0.02f);
    benchmark::DoNotOptimize(b.lathe.latheMesh().vertices().data());
  }
  history->BeginStroke(glm::vec3(0.0f));
  b.lathe.wood->Clip(*b.lathe.chisel);
  history->EndStroke();
  state.counters["step_bytes"] = static_cast<double>(history->bytes());
}

void Difference(benchmark::State& state, int points, bool jagged) {
  Bench b(points, jagged);
  const IntPolygon clip = b.lathe.chisel->Polygon();
  for (auto _ : state) {
    ClipperLib::Clipper clipper;
    clipper.AddPath(b.carved, ClipperLib::ptSubject, true);
    clipper.AddPath(clip, ClipperLib::ptClip, true);
    ClipperLib::Paths solution;
    clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero,
                    ClipperLib::pftNonZero);
    benchmark::DoNotOptimize(solution.data());
  }
  state.counters["profile_points"] = static_cast<double>(b.carved.size() - 2);
}

void Memcpy(benchmark::State& state, int points, bool jagged) {
  Bench b(points, jagged);
  const size_t bytes = b.MeshBytes();
  std::vector<char> source(bytes, 1), target(bytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.counters["mesh_bytes"] = static_cast<double>(bytes);
}

// Prints the usual table, then per profile: move / difference, move / (difference + memcpy),
// mesh bytes per second of the move / memcpy bytes per second, and moves per 20 ms step; then
// the local move on 2,000 points against the one on 500. With repetitions it uses medians.
// Over the console table or the JSON one (--benchmark_format=json), the ratios then going to
// the error stream so that the JSON stays whole.
template <typename Table>
class RatioReporter : public Table {
 public:
  using Run = benchmark::BenchmarkReporter::Run;
  explicit RatioReporter(FILE* out) : out_(out) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const std::string name = run.run_name.str();
      const size_t slash = name.find('/');
      const std::string kind = name.substr(0, slash), profile = name.substr(slash + 1);
      times_[profile][kind] = run.GetAdjustedRealTime();  // microseconds
      if (auto it = run.counters.find("mesh_bytes"); it != run.counters.end())
        bytes_[profile] = it->second;
      if (auto it = run.counters.find("profile_points"); it != run.counters.end())
        points_[profile] = it->second;
      if (auto it = run.counters.find("step_bytes"); it != run.counters.end())
        stepBytes_[profile] = it->second;
    }
    Table::ReportRuns(runs);
  }
  void Finalize() override {
    Table::Finalize();
    std::fprintf(out_, "\n%-12s %7s %10s %10s %10s %12s %15s %11s %10s %12s\n", "profile",
                 "points", "move us", "diff us", "move/diff", "move/(d+cp)", "mesh B/s/memcpy",
                 "moves/20ms", "undo/move", "undo step B");
    for (auto& [profile, t] : times_) {
      const double move = t["Move"], diff = t["Difference"], copy = t["Memcpy"];
      if (move <= 0 || diff <= 0 || copy <= 0) continue;
      // Both move the same bytes: the rate ratio is the inverse ratio of the times.
      std::fprintf(out_, "%-12s %7.0f %10.1f %10.2f %10.2f %12.2f %15.5f %11.0f %10.2f %12.0f\n",
                   profile.c_str(), points_[profile], move, diff, move / diff,
                   move / (diff + copy), copy / move, 20000.0 / move, t["Undo"] / move,
                   stepBytes_[profile]);
    }
    const double local500 = times_["smooth/500"]["LocalMove"];
    const double local2000 = times_["smooth/2000"]["LocalMove"];
    if (local500 > 0 && local2000 > 0)
      std::fprintf(out_, "local move: %.1f us on 500 points, %.1f us on 2000, ratio %.2f\n", local500,
                  local2000, local2000 / local500);
  }

 private:
  FILE* out_;
  std::map<std::string, std::map<std::string, double>> times_;
  std::map<std::string, double> bytes_, points_, stepBytes_;
};

// Traces a vase outline with the chisel from below, in steps no longer than the chisel's own
// speed allows, through the physics steps, and reports the vertex count it leaves.
void RealCarve(const char* label, const testing_support::TurningSceneOptions& options,
               float chiselTop) {
  auto engine = MakeEngine();
  testing_support::TurningScene lathe = testing_support::BuildTurningScene(*engine, options);
  engine->Frame(1.0 / 60);
  auto vase = [](float x) {  // a foot, a belly, a neck, a lip
    const float t = x + 0.5f;
    return 0.62f + 0.22f * std::sin(kPi * (1.6f * t - 0.3f)) -
           0.1f * std::exp(-60 * (t - 0.85f) * (t - 0.85f));
  };
  std::vector<glm::vec2> path;
  for (float x = -0.65f; x <= 0.65f; x += 0.002f)
    path.emplace_back(x, -vase(std::clamp(x, -0.5f, 0.5f)) - chiselTop);
  lathe.chiselBody->SetPosition({path.front().x, -1.8f});
  engine->Frame(1.0 / 60);
  long moves = 0, steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (size_t target = 0; target < path.size() && steps < 200000;) {
    const glm::vec2 at = lathe.chiselBody->position();
    glm::vec2 step = path[target] - at;
    if (glm::length(step) < 1e-4f) {
      ++target;
      continue;
    }
    lathe.chisel->move = spindle::MathExtension::LimitLength(step, lathe.chisel->speed / 60);
    engine->Frame(0.02);
    ++moves;
    ++steps;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(
      stderr, "real carve (%s): %ld moves, %zu polygon vertices, %zu profile points, "
      "%.1f us per physics step with its move (whole frame)\n",
      label, moves, lathe.wood->polygon() ? lathe.wood->polygon()->size() : 0,
      lathe.wood->Edge().size(), seconds * 1e6 / static_cast<double>(moves));
}

}  // namespace

// ---- Carve/level1: a real level's strokes replayed through the whole engine. ----
// The autoplay player carves level 1 once, untimed, and the chisel's path is kept frame by
// frame; each iteration replays that path on a fresh blank in the real game scene drawing
// with GL (on a small screen, so the mesh uploads count and the pixels hardly do): the arrays
// grow as the piece gains points, physics steps, every cut is uploaded.

namespace {

// The chisel's position at the end of each frame of level 1's carving, and which chisel.
struct Strokes {
  std::vector<glm::vec2> path;
  int chisel = 0;
};

Strokes RecordLevel1() {
  bench_support::RealGame game(std::make_unique<platform::HeadlessBackend>(), 540, 960,
                               "spindle-carve-bench-record");
  bool carved = false;
  spindle::autoplay::AutoplayOptions options;
  options.onStage = [&carved](int, const std::string& stage) {
    if (stage == "turn") carved = true;
  };
  spindle::autoplay::AutoplayPlayer player(game.engine(), game.scene(), options);
  game.engine().SetInputSource(&player);
  Strokes strokes;
  for (int frame = 0; !carved && frame < 60 * 60 * 4; ++frame) {
    game.Frames(1);
    const spindle::Chisel* chisel = game.ActiveChisel();
    if (spindle::GamePlayController::state(game.engine()) !=
            spindle::GamePlayController::State::Turn ||
        !chisel)
      continue;
    const auto& chisels = game.scene().lathe.chisels;
    strokes.chisel = static_cast<int>(std::find(chisels.begin(), chisels.end(), chisel) -
                                      chisels.begin());
    strokes.path.push_back(chisel->rigidbody2D->position());
  }
  game.engine().SetInputSource(nullptr);
  return strokes;
}

void Carve(benchmark::State& state) {
  static const Strokes strokes = RecordLevel1();
  std::string error;
  auto context = platform::gl::EglContext::CreateSurfaceless(&error);
  if (!context) {
    state.SkipWithError(("no EGL surfaceless context: " + error).c_str());
    return;
  }
  bench_support::RealGame game(platform::gl::CreateGlBackend({.offscreenScreen = true}), 54, 96,
                               "spindle-carve-bench");
  game.Frames(60);
  spindle::Chisel* chisel = game.ActiveChisel();
  if (!chisel || strokes.path.empty()) {
    state.SkipWithError("no Turn stage to replay level 1 on");
    return;
  }
  spindle::WoodShapeController& wood = *game.scene().lathe.wood;
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    wood.InitOrResetState();
    chisel->rigidbody2D->SetPosition(strokes.path.front());
    chisel->move = glm::vec2(0.0f);
    game.Frames(1);
    state.ResumeTiming();
    for (const glm::vec2& to : strokes.path) {
      const auto start = std::chrono::steady_clock::now();
      chisel->move = to - chisel->rigidbody2D->position();
      game.Frames(1);
      game.renderer().backend().Finish();
      frames.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count());
    }
  }
  std::sort(frames.begin(), frames.end());
  state.counters["frames"] = static_cast<double>(strokes.path.size());
  state.counters["profile_points"] = static_cast<double>(wood.Edge().size());
  state.counters["median_frame_ms"] = frames[frames.size() / 2];
  state.counters["worst_frame_ms"] = frames.back();
}

}  // namespace

int main(int argc, char** argv) {
  {
    testing_support::TurningSceneOptions square;
    RealCarve("square chisel 0.2", square, 0.2f);
    testing_support::TurningSceneOptions round;
    round.chiselOutline.clear();
    RealCarve("round chisel 0.2, 8 steps", round, round.round.height + round.round.width / 2);
  }
  for (int points : {10, 100, 500, 2000}) {
    for (bool jagged : {false, true}) {
      const std::string profile =
          std::string(jagged ? "jagged" : "smooth") + "/" + std::to_string(points);
      benchmark::RegisterBenchmark(("Move/" + profile).c_str(), [=](benchmark::State& s) {
        Move(s, points, jagged);
      })->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("Undo/" + profile).c_str(), [=](benchmark::State& s) {
        Undo(s, points, jagged);
      })->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("Difference/" + profile).c_str(), [=](benchmark::State& s) {
        Difference(s, points, jagged);
      })->Unit(benchmark::kMicrosecond);
      benchmark::RegisterBenchmark(("Memcpy/" + profile).c_str(), [=](benchmark::State& s) {
        Memcpy(s, points, jagged);
      })->Unit(benchmark::kMicrosecond);
    }
  }
  for (int points : {500, 2000}) {
    benchmark::RegisterBenchmark(("LocalMove/smooth/" + std::to_string(points)).c_str(),
                                 [=](benchmark::State& s) { LocalMove(s, points); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("Carve/level1", Carve)->Unit(benchmark::kMillisecond);
  bool json = false;
  for (int i = 1; i < argc; ++i) json = json || std::strcmp(argv[i], "--benchmark_format=json") == 0;
  benchmark::Initialize(&argc, argv);
  if (json) {
    RatioReporter<benchmark::JSONReporter> reporter(stderr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    RatioReporter<benchmark::ConsoleReporter> reporter(stdout);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  }
  benchmark::Shutdown();
  return 0;
}
