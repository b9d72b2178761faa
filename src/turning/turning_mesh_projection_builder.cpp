#include "turning/turning_mesh_projection_builder.h"

#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

void TurningMeshProjectionBuilder::Start() {
  mesh = std::make_shared<platform::Mesh>();
  mesh->name = "wood silhouette";
  mesh->MarkDynamic();
  if (auto* filter = gameObject().GetComponent<platform::MeshFilter>()) filter->sharedMesh = mesh;
  platform::Ref<TurningMeshProjectionBuilder> self(this);
  subscription_ = controller->AddPostShapeChangeAction([self] {
    if (self) self->UpdateMesh();
  });
  UpdateMesh();
}

void TurningMeshProjectionBuilder::OnDestroy() {
  if (controller) controller->RemovePostShapeChangeAction(subscription_);
}

void TurningMeshProjectionBuilder::UpdateMesh() {
  const std::vector<glm::vec2>& e = controller->Edge();
  mesh->Clear();
  if (e.size() < 2) return;
  const glm::vec3 local = controller->transform().localPosition();
  const glm::vec2 b(local.x, local.y);
  std::vector<glm::vec3> positions(e.size() * 2);
  std::vector<uint32_t> indices;
  indices.reserve(6 * (e.size() - 1));
  for (size_t i = 0; i < e.size(); ++i) {
    const glm::vec2 p = e[i] - b;
    positions[2 * i] = {p.x, p.y, 0.0f};
    positions[2 * i + 1] = {p.x, -p.y, 0.0f};
    if (i >= 1) {
      const auto v = static_cast<uint32_t>(2 * i);
      indices.insert(indices.end(), {v - 2, v, v - 1, v - 1, v, v + 1});
    }
  }
  mesh->SetVertices(std::move(positions));
  mesh->SetIndices(std::move(indices));
  mesh->RecalculateBounds();
}

}  // namespace spindle
