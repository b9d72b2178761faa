#pragma once

#include "platform/scene/component.h"

namespace platform {

// Fades and gates a widget and everything under it. Nested groups multiply their alpha; any
// group that blocks no raycasts or is not interactable lets touches through its subtree.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  // Ignore the groups above this one.
  bool ignoreParentGroups = false;
};

}  // namespace platform
