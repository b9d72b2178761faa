#pragma once

// Private to src/platform/physics2d: the geometry that turns a collider's point list into
// shapes Box2D accepts. Free of Box2D so that it can be tested on its own.

#include <glm/vec2.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform::physics2d_detail {

// Box2D 2.4 (built with assertions on Debian) aborts on chain vertices 0.005 or less apart;
// welding a little further out keeps clear of that after the transform to the body's frame.
inline constexpr float kChainWeldDistance = 0.006f;
// Box2D welds polygon vertices closer than half its linear slop; we weld at the full slop
// (0.005) ourselves so that its hull step never drops a vertex we counted on.
inline constexpr float kPolygonWeldDistance = 0.005f;
// Box2D's limit on the vertices of one polygon shape.
inline constexpr int kMaxPolygonVertices = 8;

// How a list of points differs from the one it replaced: its first `head` and last `tail`
// points are the same as that list's, which had `oldCount` (head + tail is at most the
// smaller of the two counts).
struct PointsEdit {
  size_t head = 0;
  size_t tail = 0;
  size_t oldCount = 0;
};
// The edit from `old` to `now` that keeps their longest common head and then tail.
PointsEdit EditBetween(std::span<const glm::vec2> old, std::span<const glm::vec2> now);

// Replaces v[at, at + removed) with `inserted`, moving only the elements after the stretch.
template <typename T>
void Splice(std::vector<T>& v, size_t at, size_t removed, std::span<const T> inserted) {
  const auto first = v.begin() + static_cast<std::ptrdiff_t>(at);
  const size_t common = std::min(removed, inserted.size());
  std::copy_n(inserted.begin(), common, first);
  if (inserted.size() > removed)
    v.insert(first + static_cast<std::ptrdiff_t>(common),
             inserted.begin() + static_cast<std::ptrdiff_t>(common), inserted.end());
  else
    v.erase(first + static_cast<std::ptrdiff_t>(common), first + static_cast<std::ptrdiff_t>(removed));
}

// The plane's part of the transform from a collider's object to its body, the collider's
// offset added first.
struct ChainFrame {
  glm::vec2 alongX{1, 0};
  glm::vec2 alongY{0, 1};
  glm::vec2 shift{0, 0};
  glm::vec2 offset{0, 0};
  glm::vec2 operator()(glm::vec2 p) const {
    p += offset;
    return (alongX * p.x + alongY * p.y) + shift;
  }
};

// A chain after welding: the points kept, each taken through the frame, and the index in the
// given list of the point each was kept from.
struct ChainWeld {
  std::vector<glm::vec2> points;
  std::vector<uint32_t> from;
};

// Welds `points` into `weld`, dropping each point that lies within `distance` of the last kept
// one. The first and the last point are always kept (the last replaces a kept point it is too
// close to), so the chain still spans the whole list; the weld may end with fewer than two
// points when the whole list lies within `distance`.
//
// With `edit`, saying how `points` differs from the list the weld was made from, the weld
// keeps to its old points wherever the list is unchanged: those before the first changed
// point, and after the last one from the first old kept point that is clear of the new ones.
// A change in the middle of a long crowded list then moves only the kept points near it (a
// fresh weld could shift every kept point after it), and costs what it changes. Returns how
// the weld's points changed.
PointsEdit WeldChain(ChainWeld& weld, std::span<const glm::vec2> points, const ChainFrame& frame,
                     std::optional<PointsEdit> edit, float distance);

// An edge's physics shape is cut into chain pieces of at most this many segments, so that a
// change of a few points remakes only the pieces it touches. Short, because each segment the
// change remakes is paired in Box2D's broad phase with every segment within its fixed 0.1
// margin, hundreds of them along a finely carved outline (and rejected as the same body's).
inline constexpr size_t kChainPieceSegments = 4;

// How a chain cut into pieces follows a change of its points. `starts` lists where each piece
// of the new chain starts (an index into the new points; a piece runs to the next one's start,
// the last to the final point). Its first `keptFront` and last `keptBack` pieces are the old
// ones unchanged, with the same points and segments; the pieces between are made anew, and
// they are the fewest that hold every point that changed.
struct ChainPieces {
  std::vector<size_t> starts;
  size_t keptFront = 0;
  size_t keptBack = 0;
};
// `oldStarts` are the pieces of the chain as last built (none: none built), `edit` how its
// points changed since and `count` how many it has now; pieces hold at most `segments`
// segments. A chain of fewer than two points has no pieces.
ChainPieces PlanChainPieces(std::span<const size_t> oldStarts, const PointsEdit& edit,
                            size_t count, size_t segments);

enum class ConvexResult {
  kOk,
  kTooFewPoints,  // fewer than three points
  kNotFinite,     // a coordinate is NaN or infinite
  kDegenerate,    // no area once close points are welded
  kNotConvex,     // a reflex corner, or an outline that winds round more than once
};
const char* Describe(ConvexResult result);

// Checks that `points` is a convex outline (either winding) and cuts it into
// counter-clockwise convex pieces of at most `maxVertices` vertices that fan out from one
// vertex. Close points are welded and collinear points dropped first. `pieces` is cleared;
// it is filled only when the result is kOk.
ConvexResult SplitConvex(std::span<const glm::vec2> points, int maxVertices,
                         std::vector<std::vector<glm::vec2>>& pieces);

}  // namespace platform::physics2d_detail
