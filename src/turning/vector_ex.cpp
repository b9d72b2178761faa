/*
 * Moves points between float world units and the clipping library's integer grid, and supplies the
 * plane geometry built on both. Float input reaches the grid through ToVector2i(glm::vec2), which
 * scales and truncates, and ToVector2(IntPoint) divides by the same factor on the way back. No
 * state is kept, so calls may come in any order.
 */
#include "turning/vector_ex.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>

namespace spindle {
namespace {

// The degree/radian factors as the game states them, not recomputed in double.
constexpr float kRadToDeg = 57.29578f;
constexpr float kDegToRad = 0.017453292f;

template <class Vec, class Convert>
std::vector<Vec> ConvertRing(const IntPolygon& list, bool closed, bool inverse, Convert convert) {
  const std::size_t count = list.size();
  std::vector<Vec> result;
  result.reserve(closed ? count + 1 : count);
  for (std::size_t k = 0; k < count; ++k)
    result.push_back(convert(list[inverse ? count - 1 - k : k]));
  // Copies the result's own first element, not the list's, so a reversed ring still closes on
  // itself: A, B, C gives C, B, A, C. An empty list stays empty.
  if (closed && count > 0) result.push_back(result.front());
  return result;
}

}  // namespace

IntPoint VectorEx::ToVector2i(glm::vec2 p) {
  // Each product is rounded to float before the truncating cast; keep them as float locals.
  const float x = p.x * float2int64;
  const float y = p.y * float2int64;
  // Truncation pulls both signs toward zero: products of 1.9 and −1.9 become 1 and −1.
  return IntPoint(static_cast<ClipperLib::cInt>(x), static_cast<ClipperLib::cInt>(y));
}

IntPoint VectorEx::ToVector2i(glm::vec3 p) {
  return ToVector2i(glm::vec2(p.x, p.y));
}

glm::vec2 VectorEx::ToVector2(IntPoint p) {
  // Beyond 2^24 units, about 16.8 world units, the cast to float rounds too, so a round trip may
  // not return the same integer.
  return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64};
}

glm::vec3 VectorEx::ToVector3(IntPoint p) {
  return ToVector3(ToVector2(p));
}

glm::vec2 VectorEx::ToVector2(glm::vec3 p) {
  return {p.x, p.y};
}

glm::vec3 VectorEx::ToVector3(glm::vec2 p) {
  return {p.x, p.y, 0.0f};
}

glm::vec3 VectorEx::ToVector3(glm::vec2 p, float z) {
  return {p.x, p.y, z};
}

IntPolygon VectorEx::ToPolygon(std::span<const glm::vec2> points, bool inverse) {
  IntPolygon polygon;
  polygon.reserve(points.size());
  const std::size_t count = points.size();
  for (std::size_t k = 0; k < count; ++k)
    polygon.push_back(ToVector2i(points[inverse ? count - 1 - k : k]));
  return polygon;
}

std::vector<glm::vec2> VectorEx::ToVector2Array(const IntPolygon& list, bool closed, bool inverse) {
  return ConvertRing<glm::vec2>(list, closed, inverse, [](IntPoint p) { return ToVector2(p); });
}

std::vector<glm::vec3> VectorEx::ToVector3Array(const IntPolygon& list, bool closed, bool inverse) {
  return ConvertRing<glm::vec3>(list, closed, inverse, [](IntPoint p) { return ToVector3(p); });
}

std::vector<glm::vec2> VectorEx::ToVector2List(const IntPolygon& in_points, bool closed,
                                               bool inverse) {
  return ToVector2Array(in_points, closed, inverse);
}

// Positive when b lies counter-clockwise of a: (1, 0) with (0, 1) gives 1.
float VectorEx::Cross(glm::vec2 a, glm::vec2 b) {
  return a.x * b.y - a.y * b.x;
}

// A quarter turn counter-clockwise, scaled by s: (1, 0) with s = 2 gives (0, 2).
glm::vec2 VectorEx::Cross(glm::vec2 a, float s) {
  return {-a.y * s, a.x * s};
}

glm::vec2 VectorEx::UnitAngle(float angle) {
  return {std::cos(angle), std::sin(angle)};
}

float VectorEx::Area(std::span<const glm::vec2> points) {
  const std::size_t n = points.size();
  if (n < 3) return 0.0f;
  float sum = 0.0f;
  // The modulo joins the last point to the first; a unit square sums to 2.
  for (std::size_t i = 0; i < n; ++i) sum += Cross(points[i], points[(i + 1) % n]);
  return std::fabs(sum);
}

IntPolygon VectorEx::GenerateBoardPolygons(float width, float height, float roundedSize,
                                           int segment) {
  IntPolygon polygon;
  if (segment < 0) return polygon;
  assert(segment >= 1 && "a rounded corner needs at least one segment");
  // These reach the arc centres, not the outer edge, so width 2 with roundedSize 0.5 spans 3.
  const float halfWidth = width / 2;
  const float halfHeight = height / 2;
  // Corner centres in counter-clockwise order, starting top-right at 0°.
  const glm::vec2 centres[4] = {{halfWidth, halfHeight},
                                {-halfWidth, halfHeight},
                                {-halfWidth, -halfHeight},
                                {halfWidth, -halfHeight}};
  polygon.reserve(4 * (static_cast<std::size_t>(segment) + 1));
  for (int corner = 0; corner < 4; ++corner) {
    for (int i = 0; i <= segment; ++i) {
      // Each arc starts at the angle where the last one ended, and joining them forms the straight
      // sides: segment = 2 gives 0°, 45°, 90°, then 90°, 135°, 180°, 12 points in all.
      const float degrees = static_cast<float>(i) / static_cast<float>(segment) * 90.0f +
                            90.0f * static_cast<float>(corner);
      polygon.push_back(ToVector2i(centres[corner] + UnitAngle(degrees * kDegToRad) * roundedSize));
    }
  }
  return polygon;
}

VectorEx::Line::Line(glm::vec2 p1, glm::vec2 p2) {
  const glm::vec2 d = p2 - p1;
  const float m = glm::length(d);
  a = -d.y / m;
  b = d.x / m;
  // Chosen so that p1 itself evaluates to 0: through (1, 0) and (1, 2), a = −1, b = 0 and c = 1,
  // which puts (3, 0) at distance 2.
  c = -(a * p1.x + b * p1.y);
  angle = std::atan2(-a, b) * kRadToDeg;
}

VectorEx::Line::Line(IntPoint p1, IntPoint p2) {
  // Subtracting as integers keeps close points far from the origin distinct, which casting to
  // float first could merge.
  const std::int64_t dx = p2.X - p1.X;
  const std::int64_t dy = p2.Y - p1.Y;
  // The squares are summed exactly in 64 bits; only the root is taken in float.
  const float m = std::sqrt(static_cast<float>(dx * dx + dy * dy));
  a = static_cast<float>(-dy) / m;
  b = static_cast<float>(dx) / m;
  c = -(a * static_cast<float>(p1.X) + b * static_cast<float>(p1.Y));
  angle = 0.0f;
}

float VectorEx::Line::GetDistance(glm::vec2 p) const {
  // No division is needed because (a, b) has unit length. This measures to the endless line, not
  // to the stretch between p1 and p2.
  return std::fabs(a * p.x + b * p.y + c);
}

float VectorEx::Line::GetDistance(IntPoint p) const {
  // Only the type changes here, not the scale, so the line must have been built from integer
  // points.
  return GetDistance(glm::vec2(static_cast<float>(p.X), static_cast<float>(p.Y)));
}

}  // namespace spindle
