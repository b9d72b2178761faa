#include "turning/wood_difference.h"

#include <algorithm>
#include <utility>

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
  const auto at = ring.begin() + static_cast<std::ptrdiff_t>(change.first);
  if (change.inserted > change.removed)
    ring.insert(at + static_cast<std::ptrdiff_t>(change.removed), change.inserted - change.removed,
                IntPoint());
  else
    ring.erase(at + static_cast<std::ptrdiff_t>(change.inserted),
               at + static_cast<std::ptrdiff_t>(change.removed));
  std::copy_n(from, change.inserted, ring.begin() + static_cast<std::ptrdiff_t>(change.first));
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
std::optional<SpanChange> CutInWindow(IntPolygon& ring, const IntPolygon& clip) {
  const size_t n = ring.size();
  if (n < 4 || clip.empty()) return std::nullopt;
  const cInt axis = ring.front().Y;
  if (ring.back().Y != axis || ring.back().X <= ring.front().X) return std::nullopt;
  cInt lo = clip.front().X, hi = lo;
  for (const IntPoint& p : clip) {
    lo = std::min(lo, p.X);
    hi = std::max(hi, p.X);
  }

  // The edges that reach into the clip's stretch, the one along the axis aside.
  size_t first = n, last = 0;
  for (size_t k = 0; k + 1 < n; ++k) {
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
  for (size_t k = 0; k < i; ++k)
    if (ring[k].X > xi) return std::nullopt;
  for (size_t k = j + 1; k < n; ++k)
    if (ring[k].X < xj) return std::nullopt;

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
  return change;
}

}  // namespace spindle
