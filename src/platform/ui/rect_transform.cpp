/*
 * Computes where a widget lies by walking up the object tree to a root canvas and laying each rect
 * out inside its parent's frame. Frames are not stored: frame() and ParentFrameOf() call each
 * other up the chain, so a changed anchor or scale shows in the next query, at a cost that grows
 * with depth.
 */
#include "platform/ui/rect_transform.h"

#include "platform/engine.h"
#include "platform/ui/canvas.h"

namespace platform {

RectTransform::Frame RectTransform::FrameIn(const Frame& parent) const {
  const UiRect& p = parent.rect;
  const glm::vec2 lo = p.min + anchorMin * p.size;
  const glm::vec2 hi = p.min + anchorMax * p.size;
  const glm::vec2 size = hi - lo + sizeDelta;
  // In a parent 400 wide, anchors 0 and 1 with a sizeDelta of -20 give a width of 380. A pivot of
  // 0.5 lands at 200, so the rect starts at 10.
  const glm::vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
  Frame f;
  f.rect = {pivotAt - size * pivot, size};
  const glm::vec3 s3 = transform().localScale();
  const glm::vec2 s(s3.x, s3.y);
  // Scaling about the pivot: p' = pivot + (p - pivot) * s.
  f.toCanvas = parent.toCanvas.Then(UiAffine{pivotAt * (glm::vec2(1.0f) - s), s});
  return f;
}

RectTransform::Frame RectTransform::ParentFrameOf(const GameObject* object) {
  for (const GameObject* o = object; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    // The canvas is tested before the rect transform because one object may hold both, and a root
    // canvas ends the walk. Objects with neither are passed over.
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRoot())
      return {{glm::vec2(0.0f), c->size()}, {}};
    if (const RectTransform* r = o->GetComponent<RectTransform>()) return r->frame();
  }
  return {};
}

RectTransform::Frame RectTransform::parentFrame() const {
  const Transform* parent = transform().parent();
  return ParentFrameOf(parent ? &parent->gameObject() : nullptr);
}

RectTransform::Frame RectTransform::frame() const {
  // The canvas drives the rect of its own object: the whole screen.
  if (const Canvas* c = gameObject().GetComponent<Canvas>(); c && c->isRoot())
    return {{glm::vec2(0.0f), c->size()}, {}};
  return FrameIn(parentFrame());
}

UiRect RectTransform::screenRect() const {
  const UiRect r = canvasRect();
  const Canvas* c = canvas();
  const float k = c ? c->scaleFactor() : 1.0f;
  return {r.min * k, r.size * k};
}

Canvas* RectTransform::canvas() const {
  // Starts at this object itself, and a canvas that is not a root is passed by.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->isRoot()) return c;
  return nullptr;
}

void RectTransform::StretchToParent(glm::vec2 inset) {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  // With the anchors on the parent's corners, sizeDelta is the difference from the parent's size.
  // An inset of 10 gives -20, which a centred pivot splits into 10 on each side.
  sizeDelta = -2.0f * inset;
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  // Equal anchors span nothing, so sizeDelta becomes the rect's full size.
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

}  // namespace platform
