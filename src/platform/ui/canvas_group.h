#pragma once

#include "platform/scene/component.h"

namespace platform {

class GameObject;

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

// What the canvas groups above a widget (and on its own object) add up to. Only active and
// enabled groups count.
struct GroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // The state under `group`, given the state above it.
  GroupState Under(const CanvasGroup& group) const;
  // Walks up from `object` (included) to the root, or to a group that ignores its parents.
  static GroupState Of(const GameObject& object);
  // Touches reach a widget only when every group above lets them.
  bool takesTouches() const { return interactable && blocksRaycasts; }
};

}  // namespace platform
