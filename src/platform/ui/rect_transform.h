#pragma once

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class Canvas;

// Places a widget inside its parent's rect. The parent rect is that of the nearest ancestor
// with a rect transform, or the whole canvas when the nearest such ancestor is the canvas's
// object. All lengths are canvas units (the reference resolution's pixels), y up.
//
// The rect: the anchors mark two points of the parent rect (fractions from its bottom-left);
// the rect spans between them plus `sizeDelta`, and the pivot (a fraction of the rect itself)
// sits `anchoredPosition` away from the anchors' point at the pivot's fraction.
//
// The object's Transform local scale (x, y) scales the rect and everything under it about the
// pivot, so scale tweens and "scale 0 hides it" work; Transform position and rotation are not
// used by widgets (move a widget through `anchoredPosition`).
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  // Where this rect lies, and how its own units map to canvas units.
  struct Frame {
    UiRect rect;        // in the parent's units (before this rect's own scale)
    UiAffine toCanvas;  // from this rect's units to canvas units
    UiRect canvasRect() const { return toCanvas.Apply(rect); }
  };

  // Computes this rect inside a parent frame; used by the walks over a canvas, which go top
  // down and so compute each rect once.
  Frame FrameIn(const Frame& parent) const;
  Frame frame() const;
  Frame parentFrame() const;  // the frame this rect is laid out in
  UiRect canvasRect() const { return frame().canvasRect(); }
  // In screen pixels from the bottom-left (canvas units times the canvas's scale factor).
  UiRect screenRect() const;
  // The root canvas above this rect; null when there is none (then the rect is laid out in
  // an empty parent rect at the origin).
  Canvas* canvas() const;

  // The frame a child of `object` is laid out in: `object`'s own rect, the canvas when
  // `object` holds a root canvas, or that of the nearest ancestor that has one of those.
  static Frame ParentFrameOf(const GameObject* object);

  // Set-up helpers for scenes built in code.
  void StretchToParent(glm::vec2 inset = glm::vec2(0.0f));  // fill the parent, inset per side
  void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);  // a fixed-size rect
};

}  // namespace platform
