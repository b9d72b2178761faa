#pragma once

#include "platform/scene/game_object.h"

namespace spindle {

// A shop cell's children 1 and 2 are its locked face (price, video), child 3 its owned face.
inline void ShowLockedParts(platform::GameObject& cell, bool unlocked) {
  platform::Transform& t = cell.transform();
  for (int i = 1; i <= 3 && i < t.childCount(); ++i)
    t.GetChild(i)->gameObject().SetActive(i == 3 ? unlocked : !unlocked);
}

}  // namespace spindle
