#include "turning/turning_mesh_builder.h"

#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "turning/sin_cos_table.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

void TurningMeshBuilder::BuildMesh(platform::Mesh& mesh, const std::vector<glm::vec2>& profile,
                                   glm::vec2 basePos, float width, float height, int c) {
  LatheMeshWriter(basePos, width, height, c).Build(mesh, profile);
}

void TurningMeshBuilder::Awake() {
  controller = gameObject().GetComponent<WoodShapeController>();
  width = controller->Width();
  height = controller->Height();
  circumferenceSegmentCount = controller->CircumferenceSegmentCount();
  platform::Ref<TurningMeshBuilder> self(this);
  controller->AddPostShapeChangeAction([self] {
    if (self) self->UpdateMesh();
  });
  mesh = std::make_shared<platform::Mesh>();
  mesh->name = "turned wood";
  mesh->MarkDynamic();
  if (auto* filter = gameObject().GetComponent<platform::MeshFilter>()) filter->sharedMesh = mesh;
  SinCosTable::Calculate(circumferenceSegmentCount);
}

void TurningMeshBuilder::UpdateMesh() {
  UpdateMesh(ProfileChange::Between(profile_, controller->Edge()));
}

void TurningMeshBuilder::UpdateMesh(ProfileChange change) {
  const std::vector<glm::vec2>& profile = controller->Edge();
  const glm::vec3 local = transform().localPosition();
  const glm::vec2 basePos(local.x, local.y);
  if (!writer_ || writer_->basePos() != basePos) {
    writer_.emplace(basePos, width, height, circumferenceSegmentCount);
    writer_->Build(*mesh, profile);
  } else {
    writer_->Update(*mesh, profile, change);
  }
  profile_.assign(profile.begin(), profile.end());
}

}  // namespace spindle
