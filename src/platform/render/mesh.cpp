#include "platform/render/mesh.h"

#include <glm/geometric.hpp>

#include "platform/render/graphics.h"

namespace platform {

Mesh::Mesh(const Mesh& other)
    : name(other.name),
      vertices_(other.vertices_),
      normals_(other.normals_),
      uv_(other.uv_),
      uv2_(other.uv2_),
      colors_(other.colors_),
      indices_(other.indices_),
      lodIndices_(other.lodIndices_),
      bounds_(other.bounds_),
      dynamic_(other.dynamic_) {}

Mesh& Mesh::operator=(const Mesh& other) {
  if (this == &other) return *this;
  name = other.name;
  vertices_ = other.vertices_;
  normals_ = other.normals_;
  uv_ = other.uv_;
  uv2_ = other.uv2_;
  colors_ = other.colors_;
  indices_ = other.indices_;
  lodIndices_ = other.lodIndices_;
  bounds_ = other.bounds_;
  dynamic_ = other.dynamic_;
  MarkChanged();
  return *this;
}

Mesh::~Mesh() {
  if (backend) Graphics::ForgetMesh(*this);
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  uv2_.clear();
  colors_.clear();
  indices_.clear();
  lodIndices_.clear();
  bounds_ = {};
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  glm::vec3 lo = vertices_[0], hi = vertices_[0];
  for (const glm::vec3& v : vertices_) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  SetBounds(lo, hi);
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), glm::vec3(0.0f));
  for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Front faces wind clockwise as the viewer sees them (x right, y up, z into the screen),
    // which makes (b - a) x (c - a) point at the viewer.
    const glm::vec3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += n;
    normals_[b] += n;
    normals_[c] += n;
  }
  for (glm::vec3& n : normals_) {
    const float length = glm::length(n);
    n = length > 0 ? n / length : glm::vec3(0, 0, -1);
  }
  MarkChanged();
}

bool Mesh::IsValid() const {
  const size_t n = vertices_.size();
  auto fits = [n](size_t size) { return size == 0 || size == n; };
  if (!fits(normals_.size()) || !fits(uv_.size()) || !fits(uv2_.size()) || !fits(colors_.size()))
    return false;
  if (indices_.size() % 3 != 0) return false;
  if (lodIndices_.size() % 3 != 0) return false;
  auto bound = [](const std::vector<uint32_t>& list, size_t begin, size_t end, uint64_t from) {
    uint64_t b = from;
    for (size_t k = begin; k < std::min(end, list.size()); ++k)
      b = std::max<uint64_t>(b, uint64_t{list[k]} + 1);
    return b;
  };
  // The indices outside the marked range are those the last check read; a bound past the
  // vertices may only be stale, so it is made exact before it counts.
  if (indexBound_ != kUnknown)
    indexBound_ = bound(indices_, changedIndices_.begin, changedIndices_.end, indexBound_);
  if (indexBound_ == kUnknown || indexBound_ > n) indexBound_ = bound(indices_, 0, SIZE_MAX, 0);
  if (lodBound_ == kUnknown || lodChanged_ || lodBound_ > n)
    lodBound_ = bound(lodIndices_, 0, SIZE_MAX, 0);
  checkedVersion_ = version_;
  return indexBound_ <= n && lodBound_ <= n;
}

}  // namespace platform
