#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

#include "turning/int_polygon.h"

namespace spindle {

// Conversions between the engine's float vectors and the clipping library's integer points, and
// the small 2D helpers the carving, sanding and scoring share. Every conversion between world
// points and integer points in the game goes through here, so there is one scale and one rounding.
class VectorEx {
 public:
  // Integer units per world unit. The product with it is formed in single precision, so an
  // integer coordinate carries only float accuracy (about seven significant digits).
  static constexpr float float2int64 = 1000000.0f;

  // A normalised line a·x + b·y + c = 0; (a, b) is its unit normal.
  struct Line {
    float a = 0;
    float b = 0;
    float c = 0;
    float angle = 0;  // direction from p1 to p2 in degrees (−180 … 180); 0 for integer lines

    Line() = default;
    // World-unit line through p1 and p2; equal points give non-numbers.
    Line(glm::vec2 p1, glm::vec2 p2);
    // Line in integer units through p1 and p2; equal points give non-numbers.
    Line(IntPoint p1, IntPoint p2);

    float GetDistance(glm::vec2 p) const;
    // Distance in integer units.
    float GetDistance(IntPoint p) const;
  };

  // Single-precision product with the scale, truncated toward zero.
  static IntPoint ToVector2i(glm::vec2 p);
  static IntPoint ToVector2i(glm::vec3 p);  // z is ignored

  static glm::vec2 ToVector2(IntPoint p);
  static glm::vec3 ToVector3(IntPoint p);  // z = 0
  static glm::vec2 ToVector2(glm::vec3 p);
  static glm::vec3 ToVector3(glm::vec2 p);
  static glm::vec3 ToVector3(glm::vec2 p, float z);

  // One integer point per input point, reversed when `inverse`; never closed.
  static IntPolygon ToPolygon(std::span<const glm::vec2> points, bool inverse);
  // Element k comes from list[k] (or list[count − 1 − k] when `inverse`); when `closed`, the
  // result's element 0 is repeated at the end.
  static std::vector<glm::vec2> ToVector2Array(const IntPolygon& list, bool closed, bool inverse);
  static std::vector<glm::vec3> ToVector3Array(const IntPolygon& list, bool closed, bool inverse);
  // As ToVector2Array, for callers that go on appending (capacity for the closing point).
  static std::vector<glm::vec2> ToVector2List(const IntPolygon& in_points, bool closed,
                                              bool inverse);

  static float Cross(glm::vec2 a, glm::vec2 b);  // a.x·b.y − a.y·b.x
  static glm::vec2 Cross(glm::vec2 a, float s);  // (−a.y·s, a.x·s)
  static glm::vec2 UnitAngle(float angle);       // angle in radians

  // Twice the enclosed area (the shoelace sum, closing term included, not halved), whatever the
  // winding; a repeated closing point changes nothing. The evaluation's scale is stated against
  // this doubled measure.
  static float Area(std::span<const glm::vec2> points);

  // A counter-clockwise rectangle of corner centres (±width/2, ±height/2) with rounded corners of
  // radius `roundedSize`, each a quarter arc of segment + 1 points. Empty when segment < 0;
  // segment 0 is a caller error.
  static IntPolygon GenerateBoardPolygons(float width, float height, float roundedSize,
                                          int segment);
};

}  // namespace spindle
