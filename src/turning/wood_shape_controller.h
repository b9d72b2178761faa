#pragma once

#include "platform/scene/component.h"

namespace spindle {

// The wood's profile model: the hub that the lathe meshes and the evaluation read. The level
// flow only hands it from the Turn stage to the evaluation.
class WoodShapeController : public platform::Component {};

}  // namespace spindle
