#pragma once

#include "platform/scene/component.h"

namespace spindle {

// A level's target pattern as a scene object. Its outline and sprites arrive with the
// evaluation; the level flow only picks one template per level.
class PatternContructor : public platform::Component {};

}  // namespace spindle
