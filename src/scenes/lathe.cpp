#include "scenes/lathe.h"

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene.h"
#include "presentation/camera_fit_width.h"
#include "turning/turning_mesh_builder.h"
#include "turning/turning_shape_creator.h"

namespace spindle {
namespace {

constexpr float kChiselWidth = 0.5f;
constexpr float kChiselLength =
    2.4f;  // from the chisel's origin to its cutting edge, where the shavings fly

// A flat, filled, convex outline as a mesh, facing the camera (triangles fan from point 0,
// wound clockwise as seen from the front).
std::shared_ptr<platform::Mesh> FlatMesh(const std::vector<glm::vec2>& outline, float z) {
  auto mesh = std::make_shared<platform::Mesh>();
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  for (const glm::vec2& p : outline) vertices.emplace_back(p.x, p.y, z);
  for (uint32_t i = 1; i + 1 < outline.size(); ++i) indices.insert(indices.end(), {0, i + 1, i});
  mesh->SetVertices(std::move(vertices));
  mesh->SetIndices(std::move(indices));
  mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

std::shared_ptr<platform::Material> Unlit(platform::Color color) {
  auto material = std::make_shared<platform::Material>("Spindle/UnlitColor");
  material->SetColorMain(color);
  return material;
}

void AddShape(platform::Scene& scene, platform::GameObject& parent, const char* name,
              std::shared_ptr<platform::Mesh> mesh, std::shared_ptr<platform::Material> material,
              int order) {
  platform::GameObject* object = scene.CreateObject(name, &parent.transform());
  object->AddComponent<platform::MeshFilter>()->sharedMesh = std::move(mesh);
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->sharedMaterial = std::move(material);
  renderer->sortingOrder = order;
}

// A chisel: a steel blade of the given outline on a wooden handle, a kinematic body and its
// outline as a trigger.
Chisel* BuildChisel(platform::Scene& scene, platform::Transform& parent, const char* name,
                    const std::vector<glm::vec2>& outline, WoodShapeController& wood) {
  platform::GameObject* object = scene.CreateObject(name, &parent);
  object->SetActive(false);
  auto* body = object->AddComponent<platform::Rigidbody2D>();
  body->bodyType = platform::RigidbodyType2D::kKinematic;
  auto* collider = object->AddComponent<platform::PolygonCollider2D>();
  collider->isTrigger = true;
  collider->SetPoints(outline);
  // Drawn in front of the wood (toward the camera), so it shows while it cuts.
  const float front = -wood.height - 0.3f;
  AddShape(scene, *object, "Blade", FlatMesh(outline, front), Unlit({0.78f, 0.8f, 0.84f, 1}), 6);
  AddShape(scene, *object, "Handle",
           FlatMesh({{-0.32f, -2.6f}, {0.32f, -2.6f}, {0.26f, 0.15f}, {-0.26f, 0.15f}}, front),
           Unlit({0.55f, 0.33f, 0.18f, 1}), 6);
  auto* chisel = object->AddComponent<Chisel>();
  chisel->subject = &wood;
  return chisel;
}

platform::ParticleSystem* Shavings(platform::Scene& scene, platform::Transform& parent,
                                   const char* name, float size, float rate) {
  platform::GameObject* object = scene.CreateObject(name, &parent);
  // Thrown up and toward the camera (-z) from where the blade meets the wood.
  object->transform().SetLocalEulerAngles({-125, 0, 0});
  auto* particles = object->AddComponent<platform::ParticleSystem>();
  particles->playOnAwake = false;
  particles->emissionRate = rate;
  particles->startLifetime = 0.8f;
  particles->startLifetimeRandom = 0.5f;
  particles->startSpeed = 4;
  particles->startSpeedRandom = 3;
  particles->startSize = size;
  particles->startSizeRandom = size;
  particles->endSizeScale = 0.7f;
  particles->coneAngle = 45;
  particles->gravityModifier = 0.6f;
  particles->startRotationRandom = 180;
  particles->angularVelocity = 180;
  particles->endColor = {1, 1, 1, 0};
  particles->maxParticles = 400;
  return particles;
}

}  // namespace

Lathe BuildLathe(platform::Scene& scene, platform::Transform& parent, const BlankSize& blank) {
  Lathe lathe;
  lathe.root = scene.CreateObject("Lathe", &parent);
  platform::Transform& top = lathe.root->transform();

  // The edge collider lives beside the wood, not under it: the wood spins about the axis, and
  // the outline stays in the lathe's plane.
  platform::GameObject* outline = scene.CreateObject("Wood Outline", &top);
  auto* edge = outline->AddComponent<platform::EdgeCollider2D>();

  platform::GameObject* woodObject = scene.CreateObject("Wood", &top);
  woodObject->SetActive(false);  // configured before its components wake
  lathe.wood = woodObject->AddComponent<WoodShapeController>();
  lathe.wood->width = blank.width;
  lathe.wood->height = blank.height;
  lathe.wood->circumferenceSegmentCount = 50;
  lathe.wood->edgeCollider2D = edge;
  woodObject->AddComponent<platform::MeshFilter>();
  woodObject->AddComponent<platform::MeshRenderer>();
  woodObject->AddComponent<TurningMeshBuilder>();
  woodObject->SetActive(true);

  std::vector<glm::vec2> square{{-kChiselWidth / 2, 0},
                                {kChiselWidth / 2, 0},
                                {kChiselWidth / 2, kChiselLength},
                                {-kChiselWidth / 2, kChiselLength}};
  lathe.chisels.push_back(BuildChisel(scene, top, "Chisel Square", square, *lathe.wood));
  // The round chisel's outline comes from its shape creator; it is in the collider from the
  // start too, so that the chisel reads it at its start, before the creator's first frame.
  constexpr int kRoundSegments = 10;
  const float roundHeight = kChiselLength - kChiselWidth / 2;
  Chisel* roundChisel = BuildChisel(
      scene, top, "Chisel Round",
      TurningShapeCreator::Outline({0, 0}, kRoundSegments, kChiselWidth, roundHeight), *lathe.wood);
  auto* creator = roundChisel->gameObject().AddComponent<TurningShapeCreator>();
  creator->width = kChiselWidth;
  creator->height = roundHeight;
  creator->segment = kRoundSegments;
  lathe.chisels.push_back(roundChisel);

  lathe.peel = Shavings(scene, top, "Shavings", 0.4f, 90);
  lathe.tinyPeel = Shavings(scene, lathe.peel->transform(), "Dust", 0.09f, 60);

  platform::GameObject* silhouette = scene.CreateObject("Silhouette", &top);
  silhouette->SetActive(false);
  // Lying the way the blank does, above it, big enough to read the piece against the target.
  silhouette->transform().SetLocalPosition({0, 5.6f, 0});
  silhouette->transform().SetLocalScale(glm::vec3(0.44f));
  silhouette->AddComponent<platform::MeshFilter>();
  auto* silhouetteRenderer = silhouette->AddComponent<platform::MeshRenderer>();
  silhouetteRenderer->sharedMaterial = Unlit({0.36f, 0.22f, 0.13f, 1});
  lathe.projection = silhouette->AddComponent<TurningMeshProjectionBuilder>();
  lathe.projection->controller = lathe.wood;
  return lathe;
}

platform::Camera* BuildLatheCamera(platform::Scene& scene, platform::Transform& top) {
  platform::GameObject* object = scene.CreateObject("Main Camera", &top);
  // Looking along +z at the lathe's plane z = 0, a little below the axis so that the chisel
  // and the silhouette both fit. Orthographic: the blade, the guide and the wood's rim are
  // drawn exactly where the chisel cuts, whatever their depth, at the centre and at the ends.
  object->transform().SetLocalPosition({0, -1.2f, -21});
  auto* camera = object->AddComponent<platform::Camera>();
  camera->isMainCamera = true;
  camera->orthographic = true;
  auto* fit = object->AddComponent<CameraFitWidth>();
  fit->halfWidth = 5.7f;    // the blank's 5 and a margin
  fit->halfHeight = 10.2f;  // the silhouette above, the chisel's handle below

  platform::GameObject* light = scene.CreateObject("Light", &top);
  light->transform().SetRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(0.35f, -0.6f, 1)), glm::vec3(0, 1, 0)));
  light->AddComponent<platform::DirectionalLight>()->intensity = 0.95f;
  scene.renderSettings.ambientLight = {0.4f, 0.38f, 0.42f, 1};
  return camera;
}

}  // namespace spindle
