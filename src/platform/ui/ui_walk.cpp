#include "platform/ui/ui_walk.h"

#include "platform/engine.h"
#include "platform/ui/rect_mask.h"

namespace platform {
namespace {

void Visit(GameObject& object, WidgetVisit here, bool isCanvas,
           const std::function<void(const WidgetVisit&)>& visit) {
  if (!object.activeInHierarchy() || object.destroyRequested()) return;
  here.object = &object;
  here.rect = object.GetComponent<RectTransform>();
  // The canvas object's own frame is the whole canvas, whatever rect transform it has.
  if (here.rect && !isCanvas) here.frame = here.rect->FrameIn(here.frame);
  if (const auto* g = object.GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled())
    here.groups = here.groups.Under(*g);
  visit(here);

  WidgetVisit below = here;
  if (const auto* m = object.GetComponent<RectMask>(); m && m->isActiveAndEnabled()) {
    const UiRect r = here.frame.canvasRect();
    below.clip = here.clipped ? here.clip.Intersect(r) : r;
    below.clipped = true;
  }
  // Copied: a visitor should not change the hierarchy, but the walk must not trip if one does.
  const std::vector<Transform*> children = object.transform().children();
  for (Transform* child : children) Visit(child->gameObject(), below, false, visit);
}

}  // namespace

void WalkCanvas(const Canvas& canvas, const Screen& screen,
                const std::function<void(const WidgetVisit&)>& visit) {
  WidgetVisit root;
  root.canvas = &canvas;
  root.scaleFactor = Canvas::ScaleFactorFor(canvas, screen);
  const glm::vec2 pixels(static_cast<float>(screen.width), static_cast<float>(screen.height));
  root.frame = {{glm::vec2(0.0f), pixels / root.scaleFactor}, {}};
  Visit(canvas.gameObject(), root, true, visit);
}

}  // namespace platform
