#include "turning/wood_difference.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace spindle {
namespace {

using ClipperLib::cInt;

void SwapAxes(IntPolygon& path) {
  for (IntPoint& p : path) std::swap(p.X, p.Y);
}

IntPolygon SwappedAxes(const IntPolygon& path) {
  IntPolygon swapped = path;
  SwapAxes(swapped);
  return swapped;
}

// Replaces ring[change.first, change.first + change.removed) with the `change.inserted`
// points from `from`.
void Splice(IntPolygon& ring, const SpanChange& change, IntPolygon::const_iterator from) {
  change.Resize(ring);
  std::copy_n(from, change.inserted, ring.begin() + static_cast<std::ptrdiff_t>(change.first));
}

// Closer than this, in the library's units, counts as touching: the sweep rounds to whole
// units, so an edge that passes the clip within rounding may still meet it there.
constexpr double kNear = 4;
// How far out an edge is looked at for that.
constexpr cInt kNearEdge = 5;

// True when `clip` is a convex polygon that winds round once; its winding (+1
// counter-clockwise) in `winding`.
bool IsConvex(const IntPolygon& clip, int& winding) {
  const size_t m = clip.size();
  if (m < 3) return false;
  winding = 0;
  int turnsOfX = 0, lastStepOfX = 0;
  for (size_t k = 0; k < m; ++k) {
    const IntPoint &a = clip[k], &b = clip[(k + 1) % m], &c = clip[(k + 2) % m];
    const cInt cross = (b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X);
    const int turn = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (turn != 0 && winding != 0 && turn != winding) return false;
    if (turn != 0) winding = turn;
    const int stepOfX = b.X > a.X ? 1 : b.X < a.X ? -1 : 0;
    if (stepOfX != 0) {
      if (lastStepOfX != 0 && stepOfX != lastStepOfX) ++turnsOfX;
      lastStepOfX = stepOfX;
    }
  }
  // Going round once, x turns back twice (once counting the wrap to the start).
  return winding != 0 && turnsOfX <= 2;
}

// True when a separating line keeps the segment a–b more than kNear from the convex clip.
bool Apart(const IntPoint& a, const IntPoint& b, const IntPolygon& clip, int winding) {
  const size_t m = clip.size();
  for (size_t k = 0; k < m; ++k) {
    const IntPoint &p = clip[k], &q = clip[(k + 1) % m];
    // The edge's outward normal.
    const double nx = static_cast<double>(q.Y - p.Y) * winding;
    const double ny = static_cast<double>(p.X - q.X) * winding;
    const double reach = kNear * std::hypot(nx, ny);
    const double da = nx * static_cast<double>(a.X - p.X) + ny * static_cast<double>(a.Y - p.Y);
    const double db = nx * static_cast<double>(b.X - p.X) + ny * static_cast<double>(b.Y - p.Y);
    if (da > reach && db > reach) return true;
  }
  const double nx = static_cast<double>(b.Y - a.Y), ny = static_cast<double>(a.X - b.X);
  const double reach = kNear * std::hypot(nx, ny);
  double least = 0, most = 0;
  for (size_t k = 0; k < m; ++k) {
    const double d = nx * static_cast<double>(clip[k].X - a.X) +
                     ny * static_cast<double>(clip[k].Y - a.Y);
    least = k == 0 ? d : std::min(least, d);
    most = k == 0 ? d : std::max(most, d);
  }
  return least > reach || most < -reach;
}

// True when the edge a–b passes above p (crossing the vertical line through p, half-open).
bool Above(IntPoint a, IntPoint b, const IntPoint& p) {
  if ((a.X <= p.X) == (b.X <= p.X)) return false;
  if (a.X > b.X) std::swap(a, b);
  return (b.X - a.X) * (p.Y - a.Y) < (p.X - a.X) * (b.Y - a.Y);
}

cInt Least(const IntPolygon& path, cInt IntPoint::*coordinate) {
  cInt least = path.front().*coordinate;
  for (const IntPoint& p : path) least = std::min(least, p.*coordinate);
  return least;
}
cInt Most(const IntPolygon& path, cInt IntPoint::*coordinate) {
  cInt most = path.front().*coordinate;
  for (const IntPoint& p : path) most = std::max(most, p.*coordinate);
  return most;
}

// The ring's edges (k, k + 1) for k in [first, end) that may reach into a stretch of the axis.
struct EdgeRange {
  size_t first, end;
};

// All the edges but the one along the axis; on an ordered ring only those within [lo, hi],
// found by bisection.
EdgeRange EdgesWithin(const IntPolygon& ring, bool ordered, cInt lo, cInt hi) {
  const size_t n = ring.size();
  if (!ordered) return {0, n - 1};
  const auto from = std::lower_bound(ring.begin(), ring.end(), lo,
                                     [](const IntPoint& p, cInt x) { return p.X < x; });
  const auto to = std::upper_bound(ring.begin(), ring.end(), hi,
                                   [](cInt x, const IntPoint& p) { return x < p.X; });
  const size_t first = from == ring.begin() ? 0 : static_cast<size_t>(from - ring.begin()) - 1;
  const size_t end = std::min(static_cast<size_t>(to - ring.begin()), n - 1);
  return {first, std::max(first, end)};
}

// The stretch of the axis [lo, hi] where the clip meets the wood: the edges that come near it
// (as far as they lie within its reach) and its corners inside the wood; the part of the clip
// in the wood lies within that stretch, and so do the edges' points near the clip. Only
// a convex clip clear of the axis is looked at this closely; any other gets its whole stretch.
// Nothing when the clip misses the wood; `hole` when it lies in the wood meeting no edge.
struct Stretch {
  cInt lo, hi;
};
std::optional<Stretch> StretchMet(const IntPolygon& ring, const IntPolygon& clip, bool ordered,
                                  const EdgeRange& edges, bool& hole) {
  hole = false;
  const size_t m = clip.size();
  const cInt axis = ring.front().Y;
  const cInt clo = Least(clip, &IntPoint::X), chi = Most(clip, &IntPoint::X);
  const cInt cbottom = Least(clip, &IntPoint::Y), ctop = Most(clip, &IntPoint::Y);
  int winding = 0;
  if (ctop + static_cast<cInt>(kNear) >= axis || !IsConvex(clip, winding)) return Stretch{clo, chi};

  const cInt near = kNearEdge;
  cInt lo = chi + 1, hi = clo - 1;
  std::vector<int> crossings(m, 0);
  // Which corners of the clip the wood's edges pass above (the axis edge always clear of it);
  // on an ordered ring only one other edge spans a corner's x.
  for (size_t c = 0; c < m; ++c) {
    if (Above(ring.back(), ring.front(), clip[c])) ++crossings[c];
    if (!ordered) continue;
    const auto next = std::upper_bound(ring.begin(), ring.end(), clip[c].X,
                                       [](cInt x, const IntPoint& p) { return x < p.X; });
    if (next != ring.begin() && next != ring.end() && Above(*(next - 1), *next, clip[c]))
      ++crossings[c];
  }
  for (size_t k = edges.first; k < edges.end; ++k) {
    const IntPoint &a = ring[k], &b = ring[k + 1];
    if (std::max(a.X, b.X) < clo - near || std::min(a.X, b.X) > chi + near) continue;
    if (!ordered)
      for (size_t c = 0; c < m; ++c)
        if (Above(a, b, clip[c])) ++crossings[c];
    if (std::max(a.Y, b.Y) < cbottom - near || std::min(a.Y, b.Y) > ctop + near) continue;
    if (Apart(a, b, clip, winding)) continue;
    // Only the part of the edge within the clip's reach can meet it.
    lo = std::min(lo, std::max(std::min(a.X, b.X), clo - near));
    hi = std::max(hi, std::min(std::max(a.X, b.X), chi + near));
  }
  const bool met = lo <= hi;
  for (size_t c = 0; c < m; ++c) {
    if (crossings[c] % 2 == 0) continue;
    lo = std::min(lo, clip[c].X);
    hi = std::max(hi, clip[c].X);
    hole = !met;
  }
  if (lo > hi) return std::nullopt;
  return Stretch{lo, hi};
}

}  // namespace

ClipperLib::Paths WoodDifference(const IntPolygon& ring, const IntPolygon& clip) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(SwappedAxes(ring), ClipperLib::ptSubject, true);
  clipper.AddPath(SwappedAxes(clip), ClipperLib::ptClip, true);
  ClipperLib::Paths solution;
  clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  for (IntPolygon& path : solution) SwapAxes(path);
  return solution;
}

// The sweep along the axis meets the wood's edges in the order of their x. Between the
// window's two outer vertices it meets the same edges whether it is given the whole ring or
// the window (the run of the ring there, its two outer vertices joined up to the axis and
// along it), and the same clip, so it cuts them the same. The checks below make sure of
// that: no other part of the ring reaches into the window's stretch, the run stays below the
// axis and within its outer vertices' stretch, and the outer vertices themselves come back
// unchanged with the closing path after them.
std::optional<SpanChange> CutInWindow(IntPolygon& ring, const IntPolygon& clip, bool& ordered) {
  const size_t n = ring.size();
  if (n < 4 || clip.empty()) return std::nullopt;
  const cInt axis = ring.front().Y;
  if (ring.back().Y != axis || ring.back().X <= ring.front().X) return std::nullopt;
  const EdgeRange edges = EdgesWithin(ring, ordered, Least(clip, &IntPoint::X) - kNearEdge,
                                      Most(clip, &IntPoint::X) + kNearEdge);
  bool hole = false;
  const std::optional<Stretch> met = StretchMet(ring, clip, ordered, edges, hole);
  if (hole) return std::nullopt;       // a hole in the wood: for the whole ring to say
  if (!met) return SpanChange{};       // the clip misses the wood
  const cInt lo = met->lo, hi = met->hi;

  // The edges that reach into the stretch the clip meets, the one along the axis aside.
  size_t first = n, last = 0;
  for (size_t k = edges.first; k < edges.end; ++k) {
    const cInt a = ring[k].X, b = ring[k + 1].X;
    if (std::max(a, b) < lo || std::min(a, b) > hi) continue;
    if (first == n) first = k;
    last = k;
  }
  if (first == n) return SpanChange{};  // the clip lies beyond the piece's ends

  // One unchanged vertex more on each side, so that the vertices next to the window's outer
  // ones keep their neighbours.
  const size_t i = first > 0 ? first - 1 : 0;
  const size_t j = std::min(last + 2, n - 1);
  if (i == 0 && j == n - 1) return std::nullopt;
  const cInt xi = ring[i].X, xj = ring[j].X;
  if ((i > 0 && xi >= lo) || (j + 1 < n && xj <= hi)) return std::nullopt;
  for (size_t k = i + 1; k < j; ++k) {
    const IntPoint& p = ring[k];
    if (p.Y >= axis || (i > 0 && p.X < xi) || (j + 1 < n && p.X > xj)) return std::nullopt;
  }
  if (!ordered) {
    for (size_t k = 0; k < i; ++k)
      if (ring[k].X > xi) return std::nullopt;
    for (size_t k = j + 1; k < n; ++k)
      if (ring[k].X < xj) return std::nullopt;
  }

  // The sides lean out by a unit on their way up to the axis, so that neither runs along a
  // vertical edge of the run: the library would merge them and drop the outer vertex.
  IntPolygon window(ring.begin() + static_cast<std::ptrdiff_t>(i),
                    ring.begin() + static_cast<std::ptrdiff_t>(j) + 1);
  IntPolygon closing;
  if (ring[j].Y != axis) closing.emplace_back(xj + 1, axis);
  if (ring[i].Y != axis) closing.emplace_back(xi - 1, axis);
  window.insert(window.end(), closing.begin(), closing.end());

  ClipperLib::Paths solution = WoodDifference(window, clip);
  if (solution.size() != 1) return std::nullopt;  // parted or chipped: the whole ring decides
  IntPolygon& cut = solution.front();
  if (!ClipperLib::Orientation(cut)) std::reverse(cut.begin(), cut.end());
  const auto start = std::find(cut.begin(), cut.end(), ring[i]);
  if (start == cut.end()) return std::nullopt;
  std::rotate(cut.begin(), start, cut.end());
  const size_t c = closing.size();
  if (cut.size() < c + 2 || cut[cut.size() - c - 1] != ring[j] ||
      !std::equal(closing.begin(), closing.end(), cut.end() - static_cast<std::ptrdiff_t>(c)))
    return std::nullopt;

  // The new run is cut[0, run): trim what it shares with the old one at both ends.
  const size_t run = cut.size() - c, old = j - i + 1;
  size_t head = 0;
  while (head < run && head < old && cut[head] == ring[i + head]) ++head;
  size_t tail = 0;
  while (tail < run - head && tail < old - head && cut[run - 1 - tail] == ring[j - tail]) ++tail;
  const SpanChange change{i + head, old - head - tail, run - head - tail};
  // A new vertex on the axis would touch the axis edge: whether that parts the piece is for
  // the whole ring to say.
  for (size_t k = head; k < head + change.inserted; ++k)
    if (cut[k].Y >= axis) return std::nullopt;
  Splice(ring, change, cut.begin() + static_cast<std::ptrdiff_t>(head));
  if (ordered)
    ordered = std::is_sorted(cut.begin(), cut.begin() + static_cast<std::ptrdiff_t>(run),
                             [](const IntPoint& a, const IntPoint& b) { return a.X < b.X; });
  return change;
}

bool IsOrdered(const IntPolygon& ring) {
  return std::is_sorted(ring.begin(), ring.end(),
                        [](const IntPoint& a, const IntPoint& b) { return a.X < b.X; });
}

}  // namespace spindle
