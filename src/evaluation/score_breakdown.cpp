#include "evaluation/score_breakdown.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "turning/vector_ex.h"

namespace spindle {
namespace {

// subject − clip, non-zero fill for both, and the sum of its rings' areas.
float Difference(const IntPolygon& subject, const IntPolygon& clip, ClipperLib::Paths& solution) {
  ClipperLib::Clipper clipper;
  clipper.AddPath(subject, ClipperLib::ptSubject, true);
  clipper.AddPath(clip, ClipperLib::ptClip, true);
  clipper.Execute(ClipperLib::ctDifference, solution, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
  float area = 0;
  for (const IntPolygon& ring : solution)
    area += VectorEx::Area(VectorEx::ToVector2Array(ring, false, false));
  return area;
}

// Where the horizontal line at `y` crosses the rings' edges, sorted: between the first and
// second, third and fourth, … lies the inside (even-odd, so holes stay open).
std::vector<float> Crossings(const std::vector<std::vector<glm::vec2>>& rings, float y) {
  std::vector<float> xs;
  for (const auto& ring : rings)
    for (size_t i = 0, n = ring.size(); i < n; ++i) {
      const glm::vec2 a = ring[i], b = ring[(i + 1) % n];
      if ((a.y <= y) == (b.y <= y)) continue;
      xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
  std::sort(xs.begin(), xs.end());
  return xs;
}

std::vector<std::vector<glm::vec2>> Rings(const ClipperLib::Paths& paths) {
  std::vector<std::vector<glm::vec2>> rings;
  for (const IntPolygon& path : paths)
    rings.push_back(VectorEx::ToVector2Array(path, false, false));
  return rings;
}

}  // namespace

ScoreBreakdown BreakDown(const IntPolygon& piece, const IntPolygon& target) {
  ScoreBreakdown breakdown;
  breakdown.overArea = Difference(target, piece, breakdown.overCut);
  breakdown.underArea = Difference(piece, target, breakdown.underCut);
  return breakdown;
}

std::shared_ptr<platform::Texture2D> BreakdownPicture(const ScoreBreakdown& breakdown, float left,
                                                      float right, float radius, int pixelsPerUnit,
                                                      platform::Color over, platform::Color under) {
  const int w = std::max(1, static_cast<int>(std::ceil((right - left) * pixelsPerUnit)));
  const int h = std::max(2, 2 * static_cast<int>(std::ceil(radius * pixelsPerUnit)));
  auto picture = std::make_shared<platform::Texture2D>(w, h, platform::Color::Clear());
  const auto overRings = Rings(breakdown.overCut), underRings = Rings(breakdown.underCut);
  auto& rgba = picture->mutableRgba();
  auto fill = [&](const std::vector<std::vector<glm::vec2>>& rings, platform::Color color) {
    const uint8_t c[4] = {static_cast<uint8_t>(color.r * 255), static_cast<uint8_t>(color.g * 255),
                          static_cast<uint8_t>(color.b * 255), static_cast<uint8_t>(color.a * 255)};
    for (int row = 0; row < h; ++row) {
      // Rows above the axis show the mirror image of the outlines' lower half.
      const float y = -std::fabs(-radius + (row + 0.5f) / pixelsPerUnit);
      const std::vector<float> xs = Crossings(rings, y);
      for (size_t k = 0; k + 1 < xs.size(); k += 2) {
        // Every span shows, however thin: a pixel at least wherever the piece differs.
        const int from = std::max(0, static_cast<int>(std::floor((xs[k] - left) * pixelsPerUnit)));
        const int to = std::min(w, static_cast<int>(std::ceil((xs[k + 1] - left) * pixelsPerUnit)));
        for (int px = from; px < to; ++px)
          std::copy(c, c + 4, &rgba[(static_cast<size_t>(row) * w + px) * 4]);
      }
    }
  };
  fill(overRings, over);
  fill(underRings, under);
  picture->Apply();
  return picture;
}

}  // namespace spindle
