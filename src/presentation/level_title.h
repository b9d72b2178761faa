#pragma once

#include "platform/scene/component.h"

namespace spindle {

// Shows "Level N" in the text on its object: the level in play, which the level flow gives it
// at every level start. (The record may already hold the next level while the results of this
// one are up.)
class LevelTitle : public platform::Component {
 public:
  void Show(int level);
};

}  // namespace spindle
