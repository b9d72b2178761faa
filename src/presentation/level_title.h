#pragma once

#include "platform/scene/component.h"

namespace spindle {

// Shows "Level N" of the player's progress in the text on its object.
class LevelTitle : public platform::Component {
 protected:
  void LateUpdate() override;

 private:
  int shown_ = -1;
};

}  // namespace spindle
