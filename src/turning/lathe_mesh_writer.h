#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/mesh.h"
#include "turning/profile_bounds.h"
#include "turning/span_change.h"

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
// rings a change of the profile touched; the mesh then draws the same triangles, to the bit,
// as a Build of the new profile, in other places of its arrays.
//
// Mesh layout for P rings and c segments: each ring's c + 1 vertices (the last repeats the
// first, the seam) in a slot of its own, slot s at s·(c + 1); then each cap as its centre and
// c + 1 rim vertices, left then right. The triangles joining profile point p ≥ 1 to the point
// before come in a block of 6·c indices, block b at 6·c·b; the caps' come last. A Build puts
// ring j in slot j and point p's triangles in block p − 1. An Update that changes the number
// of rings or points gives the new ones the slots and blocks the old ones left, takes more at
// the end, and fills the ones left over with the last ones (the caps follow the end): the
// change costs what it touched, not the rings after it.
class LatheMeshWriter {
 public:
  // The sine table must hold `segments` + 1 entries.
  LatheMeshWriter(glm::vec2 basePos, float width, float height, int segments);

  // Refills `mesh` (whatever it held) from `profile`; fewer than 2 points leave it empty.
  void Build(platform::Mesh& mesh, const std::vector<glm::vec2>& profile);
  // The same, with the profile's box already known.
  void Build(platform::Mesh& mesh, const std::vector<glm::vec2>& profile,
             const ProfileBounds& bounds);
  // `mesh` holds this writer's last Build or Update; `profile` is the new one, differing from
  // the last by `change`.
  void Update(platform::Mesh& mesh, const std::vector<glm::vec2>& profile, SpanChange change);
  void Update(platform::Mesh& mesh, const std::vector<glm::vec2>& profile, SpanChange change,
              const ProfileBounds& bounds);

  // Writes the mesh's lighter triangles for drawing: runs of rings whose points lie within
  // `tolerance` of the straight line between the run's ends, and whose normals the ends'
  // interpolate to within `normalError` (the cosine of the angle allowed), are drawn as one
  // band. Creases and the caps stay as they are.
  void WriteLod(platform::Mesh& mesh, const std::vector<glm::vec2>& profile, float tolerance,
                float normalError) const;

  const std::vector<LatheRing>& rings() const { return rings_; }
  // Where ring j's vertices start in the mesh.
  uint32_t RingBase(int j) const {
    return slots_[static_cast<size_t>(j)] * static_cast<uint32_t>(c_ + 1);
  }
  glm::vec2 basePos() const { return basePos_; }

 private:
  // Appends the rings of profile points [first, end) to `out`.
  static void AppendRings(const std::vector<glm::vec2>& e, int first, int end,
                          std::vector<LatheRing>& out);
  void WriteRings(platform::Mesh& mesh, const std::vector<glm::vec2>& e, int first,
                  int end) const;
  void WriteCaps(platform::Mesh& mesh, const std::vector<glm::vec2>& e) const;
  // The first ring of profile point p.
  size_t RingOf(int p) const;
  // The triangles joining point p to the one before, into its block.
  void WriteBlock(platform::Mesh& mesh, int p) const;
  void WriteCapIndices(platform::Mesh& mesh) const;
  // Moves what `last` holds into slot or block `hole` of the arrays.
  void MoveSlot(platform::Mesh& mesh, uint32_t last, uint32_t hole);
  void MoveBlock(platform::Mesh& mesh, uint32_t last, uint32_t hole);
  // True when rings a … b may be drawn as one band.
  bool OneBand(const std::vector<glm::vec2>& e, int a, int b, float tolerance,
               float normalError) const;
  glm::vec2 UnitNormal(int ring) const;
  // The box the vertices span, from the profile's box and the table's extremes.
  void WriteBounds(platform::Mesh& mesh, const ProfileBounds& bounds) const;
  void Resize(platform::Mesh& mesh, size_t vertices) const;

  glm::vec2 basePos_;
  float width_, height_;
  int c_;
  float sinLo_, sinHi_, cosLo_, cosHi_;  // extremes of the table's entries 0 … c
  std::vector<LatheRing> rings_, scratch_;
  std::vector<uint32_t> slots_;        // ring → its slot
  std::vector<uint32_t> ringInSlot_;   // slot → its ring
  std::vector<uint32_t> blocks_;       // point → its block (point 0 has none)
  std::vector<uint32_t> pointInBlock_; // block → its point
  std::vector<uint32_t> spare_, moved_;
};

}  // namespace spindle
