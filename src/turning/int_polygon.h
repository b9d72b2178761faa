#pragma once

#include <clipper.hpp>

#include <vector>

namespace spindle {

// The clipping library's integer point (64-bit X and Y) in world units × VectorEx::float2int64.
using IntPoint = ClipperLib::IntPoint;

// An implicitly closed ring of integer points: the last vertex joins the first, which is not
// repeated. Named IntPolygon so that the `Polygon` properties of the game's tools keep their name.
using IntPolygon = ClipperLib::Path;

}  // namespace spindle
