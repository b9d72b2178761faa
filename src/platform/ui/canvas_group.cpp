/*
 * Combines the canvas groups over a widget into one alpha and two touch flags. `Of` collects the
 * groups on the way up and `Under` applies them one at a time on the way down.
 */
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/scene/game_object.h"

namespace platform {

GroupState GroupState::Under(const CanvasGroup& group) const {
  // A group that ignores its parents starts from the defaults, but its own values still count.
  const GroupState above = group.ignoreParentGroups ? GroupState{} : *this;
  return {above.alpha * std::clamp(group.alpha, 0.0f, 1.0f),
          above.interactable && group.interactable, above.blocksRaycasts && group.blocksRaycasts};
}

GroupState GroupState::Of(const GameObject& object) {
  // Gather the groups from the widget upwards, then fold them from the top.
  std::vector<const CanvasGroup*> chain;
  for (const Transform* t = &object.transform(); t; t = t->parent()) {
    const auto* g = t->gameObject().GetComponent<CanvasGroup>();
    // A disabled group is skipped whole, so its `ignoreParentGroups` does not stop the walk
    // either.
    if (!g || !g->isActiveAndEnabled()) continue;
    chain.push_back(g);
    if (g->ignoreParentGroups) break;
  }
  GroupState state;
  // Two nested groups of alpha 0.5 give 0.25.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = state.Under(**it);
  return state;
}

}  // namespace platform
