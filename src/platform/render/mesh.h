#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace platform {

class RenderBackend;

// An axis-aligned box, as the centre and the half size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 extents{0.0f};
  glm::vec3 min() const { return center - extents; }
  glm::vec3 max() const { return center + extents; }
  glm::vec3 size() const { return extents * 2.0f; }
};

// Triangles with per-vertex positions, two texture channels, normals and optional colours,
// indexed with 32 bits. Kept on the CPU; the drawing backend uploads it when first drawn and
// again after each change (every setter, or MarkChanged after editing the arrays in place).
// Arrays other than the positions are either empty or as long as the positions.
class Mesh {
 public:
  // Element positions [begin, end) in an array; `end` may run past the array's size.
  struct Range {
    size_t begin = 0;
    size_t end = 0;
    bool empty() const { return begin >= end; }
    static Range All() { return {0, SIZE_MAX}; }
  };

  Mesh() = default;
  // A copy holds the same data and gets its own upload.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);
  ~Mesh();

  std::string name;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<glm::vec2>& uv2() const { return uv2_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  void SetVertices(std::vector<glm::vec3> v) { vertices_ = std::move(v), MarkChanged(); }
  void SetNormals(std::vector<glm::vec3> n) { normals_ = std::move(n), MarkChanged(); }
  void SetUV(std::vector<glm::vec2> uv) { uv_ = std::move(uv), MarkChanged(); }
  void SetUV2(std::vector<glm::vec2> uv) { uv2_ = std::move(uv), MarkChanged(); }
  void SetColors(std::vector<Color> c) { colors_ = std::move(c), MarkChanged(); }
  // Triangles, three indices each.
  void SetIndices(std::vector<uint32_t> i) { indices_ = std::move(i), MarkChanged(); }

  // In-place editing: change the arrays, then call MarkChanged (keeping their sizes avoids
  // reallocating the device buffers), or, for a mesh whose edits touch a part of it, the
  // overload that names the vertices and indices written: the backend then uploads only those.
  std::vector<glm::vec3>& mutableVertices() { return vertices_; }
  std::vector<glm::vec3>& mutableNormals() { return normals_; }
  std::vector<glm::vec2>& mutableUV() { return uv_; }
  std::vector<glm::vec2>& mutableUV2() { return uv2_; }
  std::vector<Color>& mutableColors() { return colors_; }
  std::vector<uint32_t>& mutableIndices() { return indices_; }
  void MarkChanged() {
    MarkChanged(Range::All(), Range::All());
    lodChanged_ = true;
  }
  void MarkChanged(Range vertices, Range indices) {
    ++version_;
    Join(changedVertices_, vertices);
    Join(changedIndices_, indices);
  }
  // What was marked since the backend last uploaded the mesh.
  const Range& changedVertices() const { return changedVertices_; }
  const Range& changedIndices() const { return changedIndices_; }
  // The backend, once it has uploaded what was marked.
  void ForgetChanges() const {
    changedVertices_ = changedIndices_ = {};
    lodChanged_ = false;
    // Changes since the last check are no longer marked: the next one reads every index.
    if (checkedVersion_ != version_) indexBound_ = lodBound_ = kUnknown;
  }

  // Triangles that camera passes draw in place of `indices` when there are any: a lighter set
  // over the same vertices from a maker who knows what adds nothing at the resolution drawn.
  // Immediate draws (the painter's) keep to `indices`. MarkLodChanged after editing them.
  const std::vector<uint32_t>& lodIndices() const { return lodIndices_; }
  std::vector<uint32_t>& mutableLodIndices() { return lodIndices_; }
  void MarkLodChanged() {
    ++version_;
    lodChanged_ = true;
  }
  bool lodChanged() const { return lodChanged_; }

  // Rewritten often (every frame or every cut): the backend keeps streaming buffers.
  void MarkDynamic() { dynamic_ = true; }
  bool isDynamic() const { return dynamic_; }

  void Clear();
  void RecalculateBounds();
  // Bounds of a box known to its maker (the corners lo and hi), without scanning the vertices.
  void SetBounds(glm::vec3 lo, glm::vec3 hi) { bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  // Smooth normals: the normalised sum of the (area-weighted) normals of the triangles at
  // each vertex. Triangles wind clockwise seen from their front.
  void RecalculateNormals();
  const Bounds& bounds() const { return bounds_; }

  // True when every index addresses a vertex and every optional array fits the positions.
  // After a check, the next one reads only the indices marked changed since.
  bool IsValid() const;

  uint64_t version() const { return version_; }
  // Owned by the drawing backend: the one holding the device copy, its handle for this mesh
  // and the version uploaded.
  mutable RenderBackend* backend = nullptr;
  mutable uint32_t backendId = 0;
  mutable uint64_t backendVersion = 0;

 private:
  std::vector<glm::vec3> vertices_, normals_;
  std::vector<glm::vec2> uv_, uv2_;
  std::vector<Color> colors_;
  std::vector<uint32_t> indices_, lodIndices_;
  Bounds bounds_;
  mutable Range changedVertices_ = Range::All(), changedIndices_ = Range::All();
  mutable bool lodChanged_ = true;
  bool dynamic_ = false;
  uint64_t version_ = 1;
  // One past the greatest index as of the last check (an upper bound once indices are
  // rewritten smaller), with the version checked; kUnknown before a check.
  static constexpr uint64_t kUnknown = UINT64_MAX;
  mutable uint64_t indexBound_ = kUnknown, lodBound_ = kUnknown;
  mutable uint64_t checkedVersion_ = 0;

  static void Join(Range& into, Range more) {
    if (more.empty()) return;
    into = into.empty() ? more
                        : Range{std::min(into.begin, more.begin), std::max(into.end, more.end)};
  }
};

}  // namespace platform
