#pragma once

#include <memory>

#include <clipper.hpp>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"
#include "turning/int_polygon.h"

namespace spindle {

// Where a carve lost its score: the two differences between the piece and its target, and
// their areas in the measure the accuracy is computed from (their sum is the symmetric
// difference).
struct ScoreBreakdown {
  ClipperLib::Paths overCut;   // target − piece: wood cut away that the target keeps
  ClipperLib::Paths underCut;  // piece − target: wood left on that the target does not have
  float overArea = 0;
  float underArea = 0;

  float SymmetricDifference() const { return overArea + underArea; }
};

ScoreBreakdown BreakDown(const IntPolygon& piece, const IntPolygon& target);

// The two regions painted into one picture of the whole silhouette: the outlines hold its
// lower half, so each region is drawn with its mirror image above the axis. `pixelsPerUnit`
// of the outlines' plane; the picture covers x from `left` to `right` and y from -`radius`
// to `radius`, row 0 at the bottom.
std::shared_ptr<platform::Texture2D> BreakdownPicture(const ScoreBreakdown& breakdown, float left,
                                                      float right, float radius, int pixelsPerUnit,
                                                      platform::Color over, platform::Color under);

}  // namespace spindle
