// The sponge's preparation (line simplification, corner curves, the carved points split among
// them) and one sanding pass (a group newly sanded: the profile rebuilt from the groups and
// handed to the wood, which rebuilds its collider and its lathe mesh of 50 segments), on
// carved profiles of 100, 500 and 2,000 points. Beside each, in the same run: a copy of a
// profile of as many points. The reporter prints both against the copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sanding/sponge_groups.h"
#include "support/sanding_scene.h"

namespace {

constexpr float kPi = 3.14159265f;

std::unique_ptr<platform::Engine> MakeEngine() {
  platform::EngineSettings settings;
  settings.dataPath = std::filesystem::temp_directory_path() / "spindle-sanding-bench";
  settings.preferenceFile.clear();
  return std::make_unique<platform::Engine>(settings);
}

// A carved profile: a gentle double wave with the chisel's scallops on it, one every few points,
// as a square chisel led along a curve leaves them.
std::vector<glm::vec2> CarvedProfile(int points) {
  std::vector<glm::vec2> profile;
  for (int i = 0; i < points; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(points - 1);
    const float x = -0.5f + t;
    const float scallop = 0.01f * static_cast<float>(i % 5) / 4;
    profile.emplace_back(x, 0.7f + 0.15f * std::sin(2 * kPi * 2 * x) - scallop);
  }
  return profile;
}

struct Bench {
  std::unique_ptr<platform::Engine> engine = MakeEngine();
  testing_support::SandingScene lathe;
  std::vector<glm::vec2> profile;

  explicit Bench(int points) : profile(CarvedProfile(points)) {
    lathe = testing_support::BuildSandingScene(*engine);
    engine->Frame(1.0 / 60);
    lathe.wood->SetEdge(profile);
  }
};

void BM_Copy(benchmark::State& state) {
  const std::vector<glm::vec2> profile = CarvedProfile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<glm::vec2> copy = profile;
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
}

void BM_Prepare(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.lathe.sponge->Prepare();
    benchmark::DoNotOptimize(bench.lathe.sponge->spongeGroups.data());
  }
  state.counters["groups"] = static_cast<double>(bench.lathe.sponge->spongeGroups.size());
}

void BM_SandingPass(benchmark::State& state) {
  Bench bench(static_cast<int>(state.range(0)));
  spindle::Sponge& sponge = *bench.lathe.sponge;
  sponge.Prepare();
  std::vector<spindle::SpongeGroup>& groups = sponge.spongeGroups;
  std::vector<glm::vec2> sanded;
  size_t next = 0;
  for (auto _ : state) {
    // One more group sanded each pass, the first ones again once all are.
    if (next == groups.size()) {
      for (spindle::SpongeGroup& g : groups) g.sponged = false;
      next = 0;
    }
    groups[next++].sponged = true;
    spindle::BuildSandedProfile(groups, sanded);
    bench.lathe.wood->SetEdge(sanded);
  }
}

BENCHMARK(BM_Copy)->Arg(100)->Arg(500)->Arg(2000);
BENCHMARK(BM_Prepare)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandingPass)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      const std::string name = run.benchmark_name();
      const size_t slash = name.find('/');
      times_[std::stoi(name.substr(slash + 1))][name.substr(0, slash)] =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%7s %10s %12s %12s %14s %14s\n", "points", "copy us", "prepare us", "pass us",
                "prepare/copy", "pass/copy");
    for (auto& [points, t] : times_) {
      const double copy = t["BM_Copy"], prepare = t["BM_Prepare"], pass = t["BM_SandingPass"];
      std::printf("%7d %10.3f %12.1f %12.1f %14.0f %14.0f\n", points, copy * 1e6, prepare * 1e6,
                  pass * 1e6, prepare / copy, pass / copy);
    }
  }

 private:
  std::map<int, std::map<std::string, double>> times_;  // seconds, by points and benchmark
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
