#include "turning/turning_mesh_builder.h"

#include "platform/engine.h"
#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "turning/screen_pixel.h"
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

// Rings within a twentieth of a pixel of a straight band, whose shading the band's ends give
// to within a tenth of a degree of normal, are drawn as that band: on a phone-sized screen a
// carved piece has several rings to a pixel along the axis. Looser bands move the outline's
// edge pixels and the sheen visibly.
constexpr float kLodPixels = 0.05f;
constexpr float kLodNormalCosine = 0.999998f;

void TurningMeshBuilder::LateUpdate() {
  if (!writer_) return;
  const float pixel = PixelInOwnUnits(*this);  // 0: draw all of it
  if (mesh->version() == lodVersion_ && pixel == lodPixel_) return;
  lodPixel_ = pixel;
  if (pixel > 0) {
    writer_->WriteLod(*mesh, profile_, pixel * kLodPixels, kLodNormalCosine);
  } else if (!mesh->lodIndices().empty()) {
    mesh->mutableLodIndices().clear();  // a view it cannot judge, or nothing drawn
    mesh->MarkLodChanged();
  }
  lodVersion_ = mesh->version();
}

void TurningMeshBuilder::UpdateMesh() {
  const SpanChange change = controller->ChangeSince(profile_);
  const std::vector<glm::vec2>& profile = controller->Edge();
  const glm::vec3 local = transform().localPosition();
  const glm::vec2 basePos(local.x, local.y);
  if (!writer_ || writer_->basePos() != basePos) {
    writer_.emplace(basePos, width, height, circumferenceSegmentCount);
    writer_->Build(*mesh, profile, controller->EdgeBounds());
  } else {
    writer_->Update(*mesh, profile, change, controller->EdgeBounds());
  }
}

}  // namespace spindle
