#pragma once

// The lathe on its own, as tests, the soak test and the cutting benchmark use it: a main
// camera, the wood at the origin (lathe mesh on it, its edge collider on a child, its
// silhouette beside it) and one chisel below it on a kinematic body with a polygon trigger.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <clipper.hpp>

#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "support/lathe_fixture.h"
#include "turning/chisel.h"
#include "turning/turning_mesh_builder.h"
#include "turning/turning_mesh_projection_builder.h"
#include "turning/turning_shape_creator.h"
#include "turning/wood_shape_controller.h"

namespace testing_support {

// The fields of a round-nosed chisel's TurningShapeCreator.
struct RoundChisel {
  glm::vec2 offset{0.0f};
  int segment = 8;
  float width = 0.2f;
  float height = 0.1f;
};

struct TurningSceneOptions {
  // The chisel's outline in its local space (counter-clockwise, convex); empty gives the
  // round-nosed chisel of `round` instead, its outline kept by a TurningShapeCreator.
  std::vector<glm::vec2> chiselOutline = SquareChisel(0.2f);
  RoundChisel round;
  glm::vec2 chiselStart{0.0f, -1.5f};
  std::string chiselName = "Chisel";

  // A square of side `size` standing on y = 0, centred on x = 0: its top is `size` above
  // the chisel's position.
  static std::vector<glm::vec2> SquareChisel(float size) {
    return {{-size / 2, 0}, {size / 2, 0}, {size / 2, size}, {-size / 2, size}};
  }
};

struct TurningScene {
  platform::Camera* camera = nullptr;
  spindle::WoodShapeController* wood = nullptr;
  platform::EdgeCollider2D* edge = nullptr;
  spindle::TurningMeshBuilder* lathe = nullptr;
  spindle::TurningMeshProjectionBuilder* silhouette = nullptr;
  spindle::Chisel* chisel = nullptr;
  platform::Rigidbody2D* chiselBody = nullptr;
  platform::PolygonCollider2D* chiselOutline = nullptr;
  platform::ParticleSystem* peel = nullptr;
  glm::vec2 chiselStart{0.0f};

  // The pixel on screen of a world point in the drag plane (z = 0).
  glm::vec2 ToScreen(glm::vec2 world) const {
    const glm::vec3 p = camera->WorldToScreenPoint({world, 0.0f});
    return {p.x, p.y};
  }
  // The lathe mesh the wood's filter draws.
  const platform::Mesh& latheMesh() const { return *lathe->mesh; }
  // Back to a fresh blank with the chisel at its start, as the stage's reset does.
  void Reset() const {
    wood->InitOrResetState();
    chiselBody->SetPosition(chiselStart);
    chisel->move = glm::vec2(0.0f);
  }
};

// Builds the scene; the wood is a fresh blank at once, the components start in the first frame.
// The screen is 540×960 and the orthographic camera shows 4 world units of height, so one world
// unit is 240 pixels.
// Empty when `ring` is in the wood's ring form: it starts at its vertex of greatest y (least x
// among equals) and runs counter-clockwise; otherwise what is wrong with it.
inline std::string RingFormFault(const spindle::IntPolygon& ring) {
  if (ring.size() < 3) return "fewer than 3 vertices";
  for (const spindle::IntPoint& p : ring) {
    const spindle::IntPoint& f = ring.front();
    if (p.Y > f.Y || (p.Y == f.Y && p.X < f.X)) return "does not start at its top-left vertex";
  }
  if (!ClipperLib::Orientation(ring)) return "clockwise";
  return {};
}

inline TurningScene BuildTurningScene(platform::Engine& engine,
                                      const TurningSceneOptions& options = {}) {
  platform::Scene& scene = engine.scene();
  TurningScene s;
  s.camera = BuildLatheCamera(engine);
  const LatheWood wood =
      BuildLatheWood(scene, nullptr, std::make_shared<platform::Material>("Spindle/Wood"));
  s.wood = wood.wood;
  s.edge = wood.edge;
  s.lathe = wood.lathe;

  platform::GameObject* silhouetteObject = scene.CreateObject("Silhouette");
  silhouetteObject->transform().SetLocalPosition({1.5f, 0, 0});
  silhouetteObject->AddComponent<platform::MeshFilter>();
  s.silhouette = silhouetteObject->AddComponent<spindle::TurningMeshProjectionBuilder>();
  s.silhouette->controller = s.wood;

  platform::GameObject* peelObject = scene.CreateObject("Peel");
  s.peel = peelObject->AddComponent<platform::ParticleSystem>();
  s.peel->playOnAwake = false;

  s.chiselStart = options.chiselStart;
  platform::GameObject* chiselObject = scene.CreateObject(options.chiselName);
  chiselObject->transform().SetPosition({options.chiselStart, 0});
  s.chiselBody = chiselObject->AddComponent<platform::Rigidbody2D>();
  s.chiselBody->bodyType = platform::RigidbodyType2D::kKinematic;
  s.chiselBody->gravityScale = 0;
  s.chiselOutline = chiselObject->AddComponent<platform::PolygonCollider2D>();
  s.chiselOutline->isTrigger = true;
  if (options.chiselOutline.empty()) {
    auto* creator = chiselObject->AddComponent<spindle::TurningShapeCreator>();
    creator->offset = options.round.offset;
    creator->segment = options.round.segment;
    creator->width = options.round.width;
    creator->height = options.round.height;
    // The outline is there before the chisel starts; the creator keeps it every frame.
    s.chiselOutline->SetPoints(creator->Outline());
  } else {
    s.chiselOutline->SetPoints(options.chiselOutline);
  }
  s.chisel = chiselObject->AddComponent<spindle::Chisel>();
  s.chisel->subject = s.wood;
  s.chisel->particlePeel = s.peel;

  s.wood->InitOrResetState();
  return s;
}

}  // namespace testing_support
