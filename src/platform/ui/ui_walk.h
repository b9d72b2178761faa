#pragma once

#include <functional>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace platform {

// One object of a canvas, met in drawing order (parents before children, siblings in order),
// with everything its widgets need to draw or be hit.
struct WidgetVisit {
  GameObject* object = nullptr;
  const RectTransform* rect = nullptr;  // null for objects without one
  RectTransform::Frame frame;           // the object's frame (its parent's when it has no rect)
  GroupState groups;                    // the canvas groups above it and on it
  bool clipped = false;                 // a mask above it clips it to `clip`
  UiRect clip;                          // canvas units
  const Canvas* canvas = nullptr;
  float scaleFactor = 1;  // screen pixels per canvas unit
};

// Visits the active objects under a root canvas in drawing order, laid out for `screen`.
void WalkCanvas(const Canvas& canvas, const Screen& screen,
                const std::function<void(const WidgetVisit&)>& visit);

}  // namespace platform
