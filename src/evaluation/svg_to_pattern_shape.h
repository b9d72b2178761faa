#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace spindle {

// How a silhouette drawn upright is laid on the lathe, in world units.
struct SilhouetteFit {
  float length = 10;       // the blank's length: the silhouette's height is scaled to it
  float maxRadius = 2.5f;  // the blank's radius: nothing may be wider
  float minRadius = 0.2f;  // thinner necks and tips are raised to it, as the built-in patterns
  float step = 0.05f;      // between profile samples along the axis
};

// The lathe profile of an upright silhouette given as closed outlines with y down, as SVG draws
// it: the outer edge of their union, whose right half about its vertical axis of symmetry (the
// middle of its bounding box) is scaled to `fit.length` in height and laid along the axis with
// its top at the right end, sampled every `fit.step` as (x, radius) with x from -length/2 to
// length/2. Null, with one line in `error`, when an outline crosses itself, the union is in
// pieces that do not touch, it crosses its axis, or it is wider than the blank. A top or bottom
// that closes in a dome or a point may miss the axis by less than `fit.minRadius`.
std::optional<std::vector<glm::vec2>> ProfileFromSilhouette(
    const std::vector<std::vector<glm::dvec2>>& shapes, const SilhouetteFit& fit,
    std::string& error);

// Fills the `PatternShape` of its object from an SVG drawing when it is first active, so that a
// level's target can be drawn in any vector editor. A drawing that cannot be used leaves the
// shape as it was and logs why.
class SVGToPatternShape : public platform::Component {
 public:
  std::string svgFile;  // the drawing; empty: nothing to do
  SilhouetteFit fit;
  double tolerance = 0.001;  // curve flattening, as a share of the drawing's larger side

 protected:
  void Awake() override;
};

}  // namespace spindle
