/*
 * Finds the finger among the current touches and asks the registered raycasters until one reports
 * a widget; an unlisted finger is over none.
 */
#include "platform/ui/event_system.h"

#include "platform/input/input.h"

namespace platform {

bool EventSystem::IsPointerOverWidget(int fingerId) const {
  for (const Touch& touch : input_.touches()) {
    if (touch.fingerId != fingerId) continue;
    for (const Raycaster* r : raycasters_)
      if (r->HitsWidget(touch.position)) return true;
  }
  return false;
}

}  // namespace platform
