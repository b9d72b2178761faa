#pragma once

#include <memory>

namespace platform {
class Engine;
class Mesh;
}  // namespace platform

namespace scenes {

// Fills the engine's scene with a small showcase of the engine: a lit, painted turned vase
// spinning on its axis, a chisel sprite, a gradient background, falling wood shavings and a
// few widgets with text. Used by the run command on a first start, by tests and benchmarks.
void BuildDemoScene(platform::Engine& engine);

// The vase's turned mesh: `rings` profile points by `segments` around, with caps.
std::shared_ptr<platform::Mesh> MakeVaseMesh(int rings = 60, int segments = 50);

}  // namespace scenes
