/*
 * Finds the graphic under a screen point by walking the root canvases from the topmost down and
 * stopping at the first with a hit.
 */
#include "platform/ui/ui_raycast.h"

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace platform {

UiHit RaycastUi(const Scene& scene, glm::vec2 screenPosition) {
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    UiHit hit;
    const Screen& screen = scene.engine().screen();
    const glm::vec2 p = screenPosition / Canvas::ScaleFactorFor(**it, screen);
    WalkCanvas(**it, screen, [&](const WidgetVisit& v) {
      if (!v.rect || !v.groups.takesTouches()) return;
      if (v.clipped && !v.clip.Contains(p)) return;
      if (!v.frame.canvasRect().Contains(p)) return;
      for (Component* c : v.object->components())
        if (auto* g = dynamic_cast<Graphic*>(c); g && g->raycastTarget && g->isActiveAndEnabled()) {
          // Overwrites any earlier hit, since widgets visited later are drawn on top; the break
          // ends only the search of this object's components.
          hit = {g, v.object, v.canvas};
          break;
        }
    });
    if (hit) return hit;
  }
  return {};
}

}  // namespace platform
