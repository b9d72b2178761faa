#include "evaluation/svg_to_pattern_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include <clipper.hpp>
#include <glm/common.hpp>

#include "evaluation/pattern_shape.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "platform/svg/svg_outline.h"

namespace spindle {
namespace {

using Point = glm::dvec2;

double Cross(Point o, Point a, Point b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Whether segments ab and cd share a point other than an end they have in common.
bool SegmentsCross(Point a, Point b, Point c, Point d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Edges that are not neighbours and cross; the outline's bounding boxes are tested first, so
// the quadratic walk costs little for drawings of a few thousand points.
bool CrossesItself(const std::vector<Point>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const Point a = p[i], b = p[(i + 1) % n];
    const Point lo = glm::min(a, b), hi = glm::max(a, b);
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge meets the first one at p[0]
      const Point c = p[j], d = p[(j + 1) % n];
      if (std::max(c.x, d.x) < lo.x || std::min(c.x, d.x) > hi.x || std::max(c.y, d.y) < lo.y ||
          std::min(c.y, d.y) > hi.y)
        continue;
      if (SegmentsCross(a, b, c, d)) return true;
    }
  }
  return false;
}

// Where the horizontal line at `y` crosses the outline, sorted.
std::vector<double> Crossings(const std::vector<Point>& p, double y) {
  std::vector<double> xs;
  for (size_t i = 0, n = p.size(); i < n; ++i) {
    const Point a = p[i], b = p[(i + 1) % n];
    if ((a.y <= y) == (b.y <= y)) continue;  // half-open, so a vertex is counted once
    xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

std::string Format(double value, int decimals = 2) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// The value and its limit with as many decimals as it takes to tell them apart, two at least.
std::pair<std::string, std::string> FormatApart(double value, double limit) {
  int decimals = 2;
  while (decimals < 8 && Format(value, decimals) == Format(limit, decimals)) ++decimals;
  return {Format(value, decimals), Format(limit, decimals)};
}

// The outer edge of each piece of the shapes' union, the pieces being what does not touch; holes
// are dropped, as a silhouette has none. The union is taken in integers spread over the
// clipping library's fast range, `lo` and `extent` being the shapes' corner and larger side.
std::vector<std::vector<Point>> OuterEdges(const std::vector<std::vector<Point>>& shapes, Point lo,
                                           double extent) {
  const double toInt = 1e9 / extent;
  ClipperLib::Clipper clipper;
  for (const std::vector<Point>& ring : shapes) {
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (Point p : ring)
      path.emplace_back(std::llround((p.x - lo.x) * toInt), std::llround((p.y - lo.y) * toInt));
    // Each ring fills its own inside, whichever way round it was drawn.
    if (!ClipperLib::Orientation(path)) ClipperLib::ReversePath(path);
    clipper.AddPath(path, ClipperLib::ptSubject, true);
  }
  ClipperLib::PolyTree tree;
  clipper.Execute(ClipperLib::ctUnion, tree, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  std::vector<std::vector<Point>> edges;
  for (const ClipperLib::PolyNode* piece : tree.Childs) {
    std::vector<Point>& edge = edges.emplace_back();
    edge.reserve(piece->Contour.size());
    for (const ClipperLib::IntPoint& q : piece->Contour)
      edge.push_back(lo + Point(static_cast<double>(q.X), static_cast<double>(q.Y)) / toInt);
  }
  return edges;
}

}  // namespace

std::optional<std::vector<glm::vec2>> ProfileFromSilhouette(
    const std::vector<std::vector<Point>>& shapes, const SilhouetteFit& fit, std::string& error) {
  if (shapes.empty()) {
    error = "has no outline";
    return std::nullopt;
  }
  for (const std::vector<Point>& ring : shapes) {
    if (ring.size() < 3) {
      error = "has an outline of fewer than three points";
      return std::nullopt;
    }
  }
  Point lo = shapes.front().front(), hi = lo;
  for (const std::vector<Point>& ring : shapes)
    for (Point q : ring) lo = glm::min(lo, q), hi = glm::max(hi, q);
  const double extent = std::max(hi.x - lo.x, hi.y - lo.y);
  if (!(extent > 0) || !std::isfinite(extent)) {
    error = "has an outline with no area";
    return std::nullopt;
  }
  for (const std::vector<Point>& ring : shapes) {
    if (CrossesItself(ring)) {
      error = "has an outline that crosses itself";
      return std::nullopt;
    }
  }
  const std::vector<std::vector<Point>> pieces = OuterEdges(shapes, lo, extent);
  if (pieces.size() > 1) {
    error = "is " + std::to_string(pieces.size()) +
            " pieces that do not touch, and a turned piece is one";
    return std::nullopt;
  }
  if (pieces.empty() || pieces.front().size() < 3) {
    error = "has an outline with no area";
    return std::nullopt;
  }
  const std::vector<Point>& outline = pieces.front();
  lo = hi = outline.front();
  for (Point q : outline) lo = glm::min(lo, q), hi = glm::max(hi, q);
  const double height = hi.y - lo.y, width = hi.x - lo.x;
  if (!(height > 0) || !(width > 0)) {
    error = "has an outline with no area";
    return std::nullopt;
  }
  const double scale = fit.length / height;  // world units per drawing unit
  if (width / 2 * scale > fit.maxRadius * 1.0001) {
    const auto [ratio, most] = FormatApart(width / height, 2 * fit.maxRadius / fit.length);
    error = "is wider than the blank: its width is " + ratio +
            " of its height, the blank's at most " + most;
    return std::nullopt;
  }

  const double axis = (lo.x + hi.x) / 2;
  const int samples = std::max(1, static_cast<int>(std::lround(fit.length / fit.step)));
  // The ends are sampled a hair inside, where a flat top or bottom still has its width.
  const double inset = height * 1e-6;
  // A dome or a point closes on the axis at the top or the bottom, and a drawing by hand is
  // seldom exactly even there: an end thinner than the thinnest the lathe leaves counts as
  // reaching the axis.
  const double tip = fit.minRadius / scale;
  std::vector<glm::vec2> profile(static_cast<size_t>(samples) + 1);
  std::vector<bool> onAxis(profile.size()), nearAxis(profile.size());
  for (int k = 0; k <= samples; ++k) {
    const double t = static_cast<double>(k) / samples;  // 0 at the left end, 1 at the right
    const double y = std::clamp(hi.y - t * height, lo.y + inset, hi.y - inset);
    const std::vector<double> xs = Crossings(outline, y);
    // The axis is inside where an odd number of crossings lie to its left.
    const auto left = std::lower_bound(xs.begin(), xs.end(), axis) - xs.begin();
    onAxis[k] = !xs.empty() && left % 2 == 1;
    nearAxis[k] = !xs.empty() && xs.front() >= axis - tip && xs.back() <= axis + tip;
    const float x = -fit.length / 2 + static_cast<float>(t) * fit.length;
    const float radius = xs.empty() ? 0 : static_cast<float>((xs.back() - axis) * scale);
    profile[k] = {x, std::clamp(radius, fit.minRadius, fit.maxRadius)};
  }
  // The outline must hold the axis from its first sample that does to its last, and only
  // tips may lie beyond them; a fault is reported from the top of the drawing (the right end).
  const auto first = std::find(onAxis.begin(), onAxis.end(), true) - onAxis.begin();
  const auto last = onAxis.rend() - std::find(onAxis.rbegin(), onAxis.rend(), true) - 1;
  for (int k = samples; k >= 0; --k) {
    if (k >= first && k <= last ? onAxis[k] : nearAxis[k] && first <= last) continue;
    const double t = static_cast<double>(k) / samples;
    error = "has an outline that crosses its axis of symmetry, " + Format(100 * (1 - t)) +
            " % of the way down";
    return std::nullopt;
  }
  return profile;
}

void SVGToPatternShape::Awake() {
  if (svgFile.empty()) return;
  auto* shape = gameObject().GetComponent<PatternShape>();
  if (!shape) {
    platform::Log::Warning("{}: no pattern shape to fill from {}", name(), svgFile);
    return;
  }
  std::string error;
  const auto outline = platform::ReadSvgOutline(svgFile, tolerance, error);
  const auto profile = outline ? ProfileFromSilhouette(outline->rings, fit, error) : std::nullopt;
  if (!profile) {
    platform::Log::Warning("pattern {} {}", svgFile, error);
    return;
  }
  shape->points = *profile;
  shape->scale = {1, 1};
  shape->offset = {0, 0};
}

}  // namespace spindle
