#pragma once

// The lathe with the sponge and no chisel, as the sanding tests and the benchmark use it: an
// orthographic main camera (240 pixels a world unit on a 540×960 screen), a 1 × 1 blank at
// the origin with its edge collider and lathe mesh, and the sponge at its defaults, a block
// 0.8 wide and 0.3 high whose centre starts at (0, -1.5), below the blank's bottom (y = -1).

#include <memory>

#include <glm/vec2.hpp>

#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene.h"
#include "sanding/sponge.h"
#include "scenes/sponge_tool.h"
#include "support/lathe_fixture.h"
#include "turning/turning_mesh_builder.h"
#include "turning/wood_shape_controller.h"

namespace testing_support {

struct SandingScene {
  platform::Camera* camera = nullptr;
  spindle::WoodShapeController* wood = nullptr;
  platform::EdgeCollider2D* edge = nullptr;
  spindle::TurningMeshBuilder* lathe = nullptr;
  spindle::Sponge* sponge = nullptr;

  glm::vec2 ToScreen(glm::vec2 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint({world, 0.0f});
    return {p.x, p.y};
  }
  glm::vec2 spongeAt() const { return sponge->rigidbody2D->position(); }
};

inline SandingScene BuildSandingScene(platform::Engine& engine) {
  platform::Scene& scene = engine.scene();
  SandingScene s;
  s.camera = BuildLatheCamera(engine);
  platform::GameObject* lathe = scene.CreateObject("Lathe");
  const LatheWood wood = BuildLatheWood(scene, &lathe->transform());
  s.wood = wood.wood;
  s.edge = wood.edge;
  s.lathe = wood.lathe;
  s.wood->InitOrResetState();
  s.sponge = spindle::BuildSponge(scene, lathe->transform(), *s.wood, {});
  return s;
}

}  // namespace testing_support
