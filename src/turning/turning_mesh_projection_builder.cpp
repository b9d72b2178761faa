#include "turning/turning_mesh_projection_builder.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/render/mesh_filter.h"
#include "platform/scene/game_object.h"
#include "turning/chord.h"
#include "turning/screen_pixel.h"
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

// Points within a twentieth of a pixel of their band's straight edge move no pixel's centre
// across the outline but in the rarest case.
constexpr float kLodPixels = 0.05f;
constexpr size_t kLongestBand = 64;  // points; bounds the work of the checks

void TurningMeshProjectionBuilder::LateUpdate() {
  if (!mesh) return;
  const float pixel = PixelInOwnUnits(*this);  // 0: draw all of it
  if (mesh->version() == lodVersion_ && pixel == lodPixel_) return;
  lodPixel_ = pixel;
  if (pixel > 0 && mesh->vertexCount() >= 4) {
    WriteLod(*mesh, pixel * kLodPixels);
  } else if (!mesh->lodIndices().empty()) {
    mesh->mutableLodIndices().clear();
    mesh->MarkLodChanged();
  }
  lodVersion_ = mesh->version();
}

void TurningMeshProjectionBuilder::WriteLod(platform::Mesh& mesh, float tolerance) {
  const std::vector<glm::vec3>& positions = mesh.vertices();
  const size_t count = positions.size() / 2;
  auto point = [&](size_t i) { return glm::vec2(positions[2 * i]); };
  // True when the points between a and b lie along the chord from a to b.
  auto oneBand = [&](size_t a, size_t b) {
    const std::optional<Chord> chord = Chord::Between(point(a), point(b));
    if (!chord) return false;
    for (size_t m = a + 1; m < b; ++m)
      if (!chord->Place(point(m), tolerance)) return false;
    return true;
  };
  std::vector<uint32_t>& out = mesh.mutableLodIndices();
  out.clear();
  for (size_t a = 0; a + 1 < count;) {
    size_t b = a + 1;
    while (b + 1 < count && b + 1 - a <= kLongestBand && oneBand(a, b + 1)) ++b;
    const auto u = static_cast<uint32_t>(2 * a), v = static_cast<uint32_t>(2 * b);
    out.insert(out.end(), {u, v, u + 1, u + 1, v, v + 1});
    a = b;
  }
  mesh.MarkLodChanged();
}

void TurningMeshProjectionBuilder::UpdateMesh() {
  UpdateMesh(controller->ChangeSince(profile_));
}

// Point i gives vertices 2i (above the axis) and 2i + 1 (its mirror image); segment i ≥ 1 the
// two triangles between points i − 1 and i, whose indices depend on i alone.
void TurningMeshProjectionBuilder::UpdateMesh(SpanChange change) {
  const std::vector<glm::vec2>& e = controller->Edge();
  const glm::vec3 local = controller->transform().localPosition();
  const glm::vec2 b(local.x, local.y);
  std::vector<glm::vec3>& positions = mesh->mutableVertices();
  const size_t oldCount = positions.size() / 2;
  if (e.size() < 2) {
    mesh->Clear();
  } else {
    if (oldCount < 2 || b != basePos_) change = {0, oldCount, e.size()};
    const size_t first = change.first, oldEnd = change.oldEnd(), newEnd = change.newEnd();
    if (newEnd != oldEnd) {
      const size_t tail = oldCount - oldEnd;
      if (e.size() > oldCount) {
        if (2 * e.size() > positions.capacity()) positions.reserve(3 * e.size());
        positions.resize(2 * e.size());
      }
      std::memmove(positions.data() + 2 * newEnd, positions.data() + 2 * oldEnd,
                   2 * tail * sizeof(glm::vec3));
      positions.resize(2 * e.size());
    }
    for (size_t i = first; i < newEnd; ++i) {
      const glm::vec2 p = e[i] - b;
      positions[2 * i] = {p.x, p.y, 0.0f};
      positions[2 * i + 1] = {p.x, -p.y, 0.0f};
    }
    std::vector<uint32_t>& indices = mesh->mutableIndices();
    const size_t firstSegment = std::max<size_t>(oldCount, 1);
    indices.resize(6 * (std::max(firstSegment, e.size()) - 1));
    for (size_t i = firstSegment; i < e.size(); ++i) {
      const auto v = static_cast<uint32_t>(2 * i);
      const uint32_t triangles[6] = {v - 2, v, v - 1, v - 1, v, v + 1};
      std::copy(triangles, triangles + 6, indices.begin() + static_cast<long>(6 * (i - 1)));
    }
    indices.resize(6 * (e.size() - 1));
    // The silhouette spans the profile's x and ±its radii.
    const ProfileBounds& box = controller->EdgeBounds();
    float xLo = box.lo.x, xHi = box.hi.x, yLo = box.lo.y, yHi = box.hi.y;
    xLo -= b.x, xHi -= b.x, yLo -= b.y, yHi -= b.y;
    mesh->SetBounds({xLo, std::min(yLo, -yHi), 0}, {xHi, std::max(yHi, -yLo), 0});
    const size_t vertexEnd = newEnd != oldEnd ? positions.size() : 2 * newEnd;
    mesh->MarkChanged({2 * first, vertexEnd}, {6 * (firstSegment - 1), indices.size()});
  }
  basePos_ = b;
}

}  // namespace spindle
