#pragma once

#include "platform/animation/animation_curve.h"

namespace spindle {

// The accuracy curve the game plays with: from the closeness of a carve (1 − S / 25, S the
// area of its symmetric difference with the target) to its accuracy fraction. Straight pieces
// that pay for precision: the last tenth of closeness, where careful work differs from a
// rough sweep, is worth as much as the half below it, and an uncarved blank fails.
platform::AnimationCurve PrecisionCurve();

}  // namespace spindle
