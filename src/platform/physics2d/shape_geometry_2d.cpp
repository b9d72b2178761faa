#include "platform/physics2d/shape_geometry_2d.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <glm/geometric.hpp>

namespace platform::physics2d_detail {
namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

bool Finite(glm::vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

float SignedArea(const std::vector<glm::vec2>& ring) {
  float twice = 0;
  for (size_t i = 0; i < ring.size(); ++i) twice += Cross(ring[i], ring[(i + 1) % ring.size()]);
  return twice * 0.5f;
}

// Drops points within `distance` of their predecessor, the last one compared with the first
// as well (the outline is closed).
void WeldRing(std::span<const glm::vec2> points, float distance, std::vector<glm::vec2>& out) {
  out.clear();
  const float limit = distance * distance;
  for (glm::vec2 p : points) {
    if (!out.empty()) {
      const glm::vec2 d = p - out.back();
      if (glm::dot(d, d) <= limit) continue;
    }
    out.push_back(p);
  }
  while (out.size() > 1) {
    const glm::vec2 d = out.back() - out.front();
    if (glm::dot(d, d) > limit) break;
    out.pop_back();
  }
}

// How many leading points a and b share, and how many trailing ones of the rest. Long runs are
// compared bit for bit, which for points the same arithmetic made is the same as ==, and far
// quicker than comparing point by point: a change of a long outline touches a few points.
constexpr size_t kRun = 64;
size_t CommonHead(std::span<const glm::vec2> a, std::span<const glm::vec2> b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i + kRun <= n && std::memcmp(&a[i], &b[i], kRun * sizeof(glm::vec2)) == 0) i += kRun;
  while (i < n && a[i] == b[i]) ++i;
  return i;
}
size_t CommonTail(std::span<const glm::vec2> a, std::span<const glm::vec2> b, size_t head) {
  const size_t room = std::min(a.size(), b.size()) - head;
  const glm::vec2* aEnd = a.data() + a.size();
  const glm::vec2* bEnd = b.data() + b.size();
  size_t t = 0;
  while (t + kRun <= room &&
         std::memcmp(aEnd - t - kRun, bEnd - t - kRun, kRun * sizeof(glm::vec2)) == 0)
    t += kRun;
  while (t < room && *(aEnd - 1 - t) == *(bEnd - 1 - t)) ++t;
  return t;
}

}  // namespace

PointsEdit EditBetween(std::span<const glm::vec2> old, std::span<const glm::vec2> now) {
  const size_t head = CommonHead(old, now);
  return {head, CommonTail(old, now, head), old.size()};
}

namespace {

// The points a weld keeps in its stretch between the old weld's first `keep` points and
// the rest: `kept` (and where they came from) follow `weld.points[0, keep)`.
struct Stretch {
  ChainWeld& weld;
  size_t keep;
  ChainWeld kept;
  float limit;

  size_t size() const { return keep + kept.points.size(); }
  glm::vec2 back() const { return kept.points.empty() ? weld.points[keep - 1] : kept.points.back(); }
  void Push(glm::vec2 p, size_t index) {
    kept.points.push_back(p);
    kept.from.push_back(static_cast<uint32_t>(index));
  }
  void Pop() {
    if (kept.points.empty()) {
      --keep;
      return;
    }
    kept.points.pop_back();
    kept.from.pop_back();
  }
  bool Clear(glm::vec2 a, glm::vec2 b) const { return glm::dot(a - b, a - b) > limit; }
  // Keeps `p` unless it lies within the distance of the last kept point.
  void KeepIfClear(glm::vec2 p, size_t index) {
    if (Clear(p, back())) Push(p, index);
  }
  // The last point ends the chain wherever it is: drop kept points it would crowd instead.
  void EndWith(glm::vec2 last, size_t index) {
    while (size() > 1 && !Clear(last, back())) Pop();
    if (Clear(last, back())) Push(last, index);
  }
};

}  // namespace

PointsEdit WeldChain(ChainWeld& weld, std::span<const glm::vec2> points, const ChainFrame& frame,
                     std::optional<PointsEdit> edit, float distance) {
  const size_t n = points.size(), oldWelded = weld.points.size();
  const float limit = distance * distance;
  if (!edit || edit->oldCount < 2 || oldWelded < 2 || n < 2 ||
      weld.from.back() + 1 != edit->oldCount) {
    // Afresh; the edit of the weld is found by comparing it with the old one.
    std::vector<glm::vec2> old = std::move(weld.points);
    weld.points.clear();
    weld.from.clear();
    if (n == 0) return EditBetween(old, weld.points);
    Stretch s{weld, 0, {}, limit};
    s.Push(frame(points.front()), 0);
    for (size_t i = 1; i + 1 < n; ++i) s.KeepIfClear(frame(points[i]), i);
    if (n >= 2) s.EndWith(frame(points.back()), n - 1);
    weld = std::move(s.kept);
    return EditBetween(old, weld.points);
  }
  const size_t oldN = edit->oldCount, head = edit->head, tail = edit->tail;
  // The old weld's points before the change (the old last point aside: here it may be one in
  // the middle), and the first of those after it.
  const auto fromAt = [&](size_t index) {
    return static_cast<size_t>(
        std::lower_bound(weld.from.begin(), weld.from.end(), static_cast<uint32_t>(index)) -
        weld.from.begin());
  };
  const size_t used = fromAt(std::min(head, oldN - 1));
  const size_t resume = std::max(used, fromAt(oldN - tail));

  Stretch s{weld, used, {}, limit};
  if (used == 0) s.Push(frame(points.front()), 0);
  for (size_t i = std::max<size_t>(head, 1); i + std::max<size_t>(tail, 1) < n; ++i)
    s.KeepIfClear(frame(points[i]), i);
  // Back onto the old weld at its first point clear of the last one kept.
  size_t rejoin = oldWelded;
  if (tail > 0)
    for (size_t k = resume; k + 1 < oldWelded; ++k)
      if (s.Clear(weld.points[k], s.back())) {
        rejoin = k;
        break;
      }
  if (rejoin == oldWelded) s.EndWith(frame(points.back()), n - 1);

  // The old weld's [keep, rejoin) become the stretch's points; those after shift their index.
  const size_t keep = s.keep, inserted = s.kept.points.size(), removed = rejoin - keep;
  size_t same = 0;
  while (same < inserted && same < removed && s.kept.points[same] == weld.points[keep + same])
    ++same;
  size_t sameAfter = 0;
  while (sameAfter < inserted - same && sameAfter < removed - same &&
         s.kept.points[inserted - 1 - sameAfter] == weld.points[rejoin - 1 - sameAfter])
    ++sameAfter;
  Splice<glm::vec2>(weld.points, keep, removed, s.kept.points);
  Splice<uint32_t>(weld.from, keep, removed, s.kept.from);
  const auto shift = static_cast<uint32_t>(n - oldN);  // wraps round for fewer points
  for (size_t k = keep + inserted; k < weld.from.size(); ++k) weld.from[k] += shift;
  return {keep + same, oldWelded - rejoin + sameAfter, oldWelded};
}

ChainPieces PlanChainPieces(std::span<const size_t> oldStarts, const PointsEdit& edit,
                            size_t count, size_t segments) {
  ChainPieces plan;
  const size_t oldN = edit.oldCount, newN = count, pieceCount = oldStarts.size();
  if (newN < 2) return plan;
  // Old pieces [a, b) are remade as new pieces over the new points [first, last].
  size_t a = 0, b = 0, first = 0, last = newN - 1;
  if (pieceCount > 0) {
    const size_t head = edit.head, tail = edit.tail;
    if (head == oldN && head == newN) {
      plan.starts.assign(oldStarts.begin(), oldStarts.end());
      plan.keptFront = pieceCount;
      return plan;
    }
    auto endOf = [&](size_t k) { return k + 1 < pieceCount ? oldStarts[k + 1] : oldN - 1; };
    while (a < pieceCount && endOf(a) < head) ++a;
    b = pieceCount;
    while (b > a && oldStarts[b - 1] >= oldN - tail) --b;
    // Points only added between two pieces, or after the last: the piece beside them grows.
    if (a == b) {
      if (b < pieceCount)
        ++b;
      else
        --a;
    }
    first = oldStarts[a];
    last = endOf(b - 1) + newN - oldN;
  }
  plan.starts.assign(oldStarts.begin(), oldStarts.begin() + static_cast<std::ptrdiff_t>(a));
  const size_t length = last - first;
  const size_t pieces = (length + segments - 1) / segments;
  for (size_t k = 0; k < pieces; ++k) plan.starts.push_back(first + k * length / pieces);
  for (size_t k = b; k < pieceCount; ++k) plan.starts.push_back(oldStarts[k] + newN - oldN);
  plan.keptFront = a;
  plan.keptBack = pieceCount - b;
  return plan;
}

const char* Describe(ConvexResult result) {
  switch (result) {
    case ConvexResult::kOk:
      return "convex";
    case ConvexResult::kTooFewPoints:
      return "has fewer than three points";
    case ConvexResult::kNotFinite:
      return "has a coordinate that is not a finite number";
    case ConvexResult::kDegenerate:
      return "has no area";
    case ConvexResult::kNotConvex:
      return "is not convex";
  }
  return "is invalid";
}

ConvexResult SplitConvex(std::span<const glm::vec2> points, int maxVertices,
                         std::vector<std::vector<glm::vec2>>& pieces) {
  pieces.clear();
  if (points.size() < 3) return ConvexResult::kTooFewPoints;
  for (glm::vec2 p : points)
    if (!Finite(p)) return ConvexResult::kNotFinite;

  std::vector<glm::vec2> ring;
  WeldRing(points, kPolygonWeldDistance, ring);
  if (ring.size() < 3) return ConvexResult::kDegenerate;
  const float area = SignedArea(ring);
  if (std::abs(area) < 1e-7f) return ConvexResult::kDegenerate;
  if (area < 0) std::reverse(ring.begin(), ring.end());

  // Every corner must turn left (or go straight), and the turns must add up to one full
  // turn: a star drawn with left turns only winds round twice.
  std::vector<glm::vec2> strict;
  float turning = 0;
  const size_t n = ring.size();
  for (size_t i = 0; i < n; ++i) {
    const glm::vec2 prev = ring[(i + n - 1) % n];
    const glm::vec2 here = ring[i];
    const glm::vec2 next = ring[(i + 1) % n];
    const glm::vec2 in = here - prev;
    const glm::vec2 out = next - here;
    const float cross = Cross(in, out);
    const float scale = glm::length(in) * glm::length(out);
    if (cross < -1e-5f * scale) return ConvexResult::kNotConvex;
    turning += std::atan2(cross, glm::dot(in, out));
    if (cross > 1e-5f * scale) strict.push_back(here);  // collinear corners add nothing
  }
  if (std::abs(turning - 2 * std::numbers::pi_v<float>) > 0.01f) return ConvexResult::kNotConvex;
  if (strict.size() < 3) return ConvexResult::kDegenerate;

  const size_t count = strict.size();
  const size_t step = static_cast<size_t>(maxVertices) - 2;  // new vertices per fan piece
  for (size_t start = 1; start + 1 < count; start += step) {
    const size_t end = std::min(start + step, count - 1);
    std::vector<glm::vec2>& piece = pieces.emplace_back();
    piece.push_back(strict[0]);
    for (size_t k = start; k <= end; ++k) piece.push_back(strict[k]);
    // Box2D asserts on a piece without area; a sliver of a nearly flat corner adds nothing.
    if (SignedArea(piece) < 1e-7f) pieces.pop_back();
  }
  return pieces.empty() ? ConvexResult::kDegenerate : ConvexResult::kOk;
}

}  // namespace platform::physics2d_detail
