#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/mesh.h"
#include "turning/profile_change.h"

namespace spindle {

// One ring of the lathe mesh.
struct LatheRing {
  glm::vec2 baseNormal;  // outward profile normal at the ring (not necessarily unit length)
  int edgeIndex;         // the profile point the ring is built on
  int skip;  // 1 for the second ring of a creased corner, not joined to the one before
};

// Writes the turned piece into a mesh: the profile (points with x along the axis and y the
// radius, ordered by x) revolved about the axis at `basePos`, with caps, creased corners and
// the texture layout the painter paints into. After a first Build, Update rewrites only the
// rings a change of the profile touched, moving the rings after them when their count
// changed; the result is the same, to the bit, as a Build of the new profile.
//
// Mesh layout for P rings and c segments: ring j's vertices at j·(c + 1) + k, k = 0 … c (k = c
// repeats k = 0, the seam); then each cap as its centre and c + 1 rim vertices, left then
// right. Side triangles ring by ring, then the left cap's, then the right cap's.
class LatheMeshWriter {
 public:
  // The sine table must hold `segments` + 1 entries.
  LatheMeshWriter(glm::vec2 basePos, float width, float height, int segments);

  // Refills `mesh` (whatever it held) from `profile`; fewer than 2 points leave it empty.
  void Build(platform::Mesh& mesh, const std::vector<glm::vec2>& profile);
  // `mesh` holds this writer's last Build or Update; `profile` is the new one, differing from
  // the last by `change`.
  void Update(platform::Mesh& mesh, const std::vector<glm::vec2>& profile, ProfileChange change);

  // Writes the mesh's lighter triangles for drawing: runs of rings whose points lie within
  // `tolerance` of the straight line between the run's ends, and whose normals the ends'
  // interpolate to within `normalError` (the cosine of the angle allowed), are drawn as one
  // band. Creases and the caps stay as they are.
  void WriteLod(platform::Mesh& mesh, const std::vector<glm::vec2>& profile, float tolerance,
                float normalError) const;

  const std::vector<LatheRing>& rings() const { return rings_; }
  glm::vec2 basePos() const { return basePos_; }

 private:
  // Appends the rings of profile points [first, end) to `out`.
  static void AppendRings(const std::vector<glm::vec2>& e, int first, int end,
                          std::vector<LatheRing>& out);
  void WriteRings(platform::Mesh& mesh, const std::vector<glm::vec2>& e, int first,
                  int end) const;
  void WriteCaps(platform::Mesh& mesh, const std::vector<glm::vec2>& e) const;
  // The triangles from ring `first` on, caps included; returns the first index written.
  size_t WriteIndices(platform::Mesh& mesh, int profileCount, int first) const;
  // True when rings a … b may be drawn as one band.
  bool OneBand(const std::vector<glm::vec2>& e, int a, int b, float tolerance,
               float normalError) const;
  glm::vec2 UnitNormal(int ring) const;
  // The box the vertices span, from the profile's extremes and the table's.
  void WriteBounds(platform::Mesh& mesh, const std::vector<glm::vec2>& e) const;
  void Resize(platform::Mesh& mesh, size_t vertices) const;

  glm::vec2 basePos_;
  float width_, height_;
  int c_;
  float sinLo_, sinHi_, cosLo_, cosHi_;  // extremes of the table's entries 0 … c
  std::vector<LatheRing> rings_, scratch_;
};

}  // namespace spindle
