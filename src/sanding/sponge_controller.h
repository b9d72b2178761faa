#pragma once

#include "platform/scene/component.h"

namespace spindle {

// The Sponge stage: the player smooths the carved piece.
class SpongeController : public platform::Component {
 public:
  void Initialize();
  void StartLevel();
};

}  // namespace spindle
