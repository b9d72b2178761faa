#pragma once

// Private to src/platform/physics2d: the geometry that turns a collider's point list into
// shapes Box2D accepts. Free of Box2D so that it can be tested on its own.

#include <glm/vec2.hpp>
#include <cstddef>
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

// Copies `points` into `out`, dropping each point that lies within `distance` of the last
// kept one. The first and the last point are always kept (the last replaces a kept point it
// is too close to), so the chain still spans the whole list. `out` may end with fewer than
// two points when the whole list lies within `distance`.
void WeldChain(std::span<const glm::vec2> points, float distance, std::vector<glm::vec2>& out);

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
// `old` and `oldStarts` are the chain as last built (no starts: none built); pieces hold at
// most `segments` segments. A chain of fewer than two points has no pieces.
ChainPieces PlanChainPieces(std::span<const glm::vec2> old, std::span<const size_t> oldStarts,
                            std::span<const glm::vec2> now, size_t segments);

// Welds `now` like WeldChain, but keeps to `oldWelded` (the weld of `old`) wherever `now` is
// `old` unchanged: its kept points before the first changed point, and after the last one
// from the first old kept point that is clear of the new ones. A change in the middle of a
// long crowded list then moves only the kept points near it, where a fresh weld could shift
// every kept point after it. Kept points stay more than `distance` apart, and the first and
// last points are kept.
void WeldChainAgain(std::span<const glm::vec2> old, std::span<const glm::vec2> oldWelded,
                    std::span<const glm::vec2> now, float distance, std::vector<glm::vec2>& out);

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
