#pragma once

// The pieces of a lathe that the test scenes share: the camera the lathe tests look through
// and the wood with its edge collider and lathe mesh.

#include <memory>

#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "turning/turning_mesh_builder.h"
#include "turning/wood_shape_controller.h"

namespace testing_support {

// An orthographic main camera on a 540×960 screen showing 4 world units of height (240 pixels
// a world unit), its centre half a unit below the lathe's axis.
inline platform::Camera* BuildLatheCamera(platform::Engine& engine) {
  engine.screen().Resize(540, 960);
  platform::GameObject* object = engine.scene().CreateObject("Main Camera");
  object->transform().SetLocalPosition({0, -0.5f, -10});
  auto* camera = object->AddComponent<platform::Camera>();
  camera->orthographic = true;
  camera->orthographicSize = 2;
  camera->isMainCamera = true;
  return camera;
}

struct LatheWood {
  spindle::WoodShapeController* wood = nullptr;
  platform::EdgeCollider2D* edge = nullptr;  // on a child of the wood
  spindle::TurningMeshBuilder* lathe = nullptr;
};

// The wood at the origin of `parent` (the scene's root when none): its profile model, its edge
// collider on a child, its lathe mesh drawn in `material` (none: the renderer's default). Not
// yet a blank: set its size, then InitOrResetState.
inline LatheWood BuildLatheWood(platform::Scene& scene, platform::Transform* parent = nullptr,
                                std::shared_ptr<platform::Material> material = nullptr) {
  LatheWood w;
  platform::GameObject* object = scene.CreateObject("Wood", parent);
  w.wood = object->AddComponent<spindle::WoodShapeController>();
  object->AddComponent<platform::MeshFilter>();
  object->AddComponent<platform::MeshRenderer>()->sharedMaterial = std::move(material);
  w.edge = scene.CreateObject("WoodEdge", &object->transform())
               ->AddComponent<platform::EdgeCollider2D>();
  w.wood->edgeCollider2D = w.edge;
  w.lathe = object->AddComponent<spindle::TurningMeshBuilder>();
  return w;
}

}  // namespace testing_support
