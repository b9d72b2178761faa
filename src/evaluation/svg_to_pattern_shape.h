#pragma once

#include "platform/scene/component.h"

namespace spindle {

// An authoring-time helper that scenes may still carry on their pattern objects; the game
// gives it nothing to do.
class SVGToPatternShape : public platform::Component {};

}  // namespace spindle
