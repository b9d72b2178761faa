#pragma once

// The state-machine driver on a bare scene: a 4 × 1 wood blank (with its outline and lathe
// mesh) carrying its paint and its transitions (1 s to the paint, 0.5 s to the results), the
// brush, the projections, the start values and a level list of flat patterns.

#include <vector>

#include <glm/vec2.hpp>

#include "evaluation/pattern_shape.h"
#include "game/level_manager.h"
#include "game/level_start_value_cache.h"
#include "game/play_system.h"
#include "painting/painter.h"
#include "painting/painting_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/render/mesh_filter.h"
#include "presentation/animation_controller_proxy.h"
#include "support/lathe_fixture.h"
#include "turning/wood_shape_controller.h"

namespace testing_support {

struct DriverScene {
  spindle::PlaySystem* driver = nullptr;
  spindle::LevelManager* levels = nullptr;
  spindle::WoodShapeController* wood = nullptr;
  spindle::Painter* painter = nullptr;
  platform::GameObject* chiselSpawn = nullptr;
  std::vector<spindle::PatternShape*> patterns;
};

// A pattern at radius `radius` over x = −3 … 3 in steps of 0.5: the blank at radius 1 scores
// 9 / 15 = 0.6 against the one at its own radius, 0.5.
inline std::vector<glm::vec2> FlatPattern(float radius) {
  std::vector<glm::vec2> points;
  for (int i = -6; i <= 6; ++i) points.push_back({i * 0.5f, radius});
  return points;
}

inline DriverScene BuildDriverScene(platform::Scene& scene, std::vector<float> patternRadii) {
  DriverScene s;
  s.levels = scene.CreateObject("Levels")->AddComponent<spindle::LevelManager>();
  for (float radius : patternRadii) {
    auto* pattern = scene.CreateObject("Pattern")->AddComponent<spindle::PatternShape>();
    pattern->points = FlatPattern(radius);
    s.patterns.push_back(pattern);
    s.levels->patternShapes.push_back(pattern);
  }

  s.wood = BuildLatheWood(scene).wood;
  platform::GameObject* woodObject = &s.wood->gameObject();
  s.wood->width = 4;
  s.wood->height = 1;
  woodObject->AddComponent<spindle::PaintingController>();
  auto* animator = woodObject->AddComponent<platform::Animator>();
  platform::AnimatorLayer layer;
  layer.states = {{"TurningToPainting", 1.0f, {}}, {"PaintingToEvaluating", 0.5f, {}}};
  animator->layers = {layer};
  woodObject->AddComponent<spindle::AnimationControllerProxy>();

  platform::GameObject* painterObject = scene.CreateObject("Painter");
  s.painter = painterObject->AddComponent<spindle::Painter>();

  auto* cache = scene.CreateObject("Start values")->AddComponent<spindle::LevelStartValueCache>();
  platform::GameObject* woodSpawn = scene.CreateObject("Wood spawn");
  woodSpawn->transform().SetPosition({0, 0.5f, 0});
  s.chiselSpawn = scene.CreateObject("Chisel spawn");
  s.chiselSpawn->transform().SetPosition({0, -1.5f, 0});
  cache->targetSpawnTransform = &woodSpawn->transform();
  cache->chiselSpawnTransform = &s.chiselSpawn->transform();

  auto* driverObject = scene.CreateObject("PlaySystem");
  s.driver = driverObject->AddComponent<spindle::PlaySystem>();
  s.driver->startValueCache = cache;
  s.driver->targetGo = woodObject;
  s.driver->painterGo = painterObject;
  s.driver->targetProjGo = scene.CreateObject("Wood projection");
  for (auto* field : {&s.driver->patternProjGo_1, &s.driver->patternProjGo_2}) {
    platform::GameObject* projection = scene.CreateObject("Pattern projection");
    projection->AddComponent<platform::MeshFilter>();
    *field = projection;
  }
  return s;
}

}  // namespace testing_support
