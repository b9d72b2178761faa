#pragma once

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace spindle {

// Grows or moves a user-interface rectangle by the part of the screen above the safe area (a
// notch or a status bar), once, when created.
class AvoidSafeArea : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rectTransformCanvas;  // its height is the unit
  platform::Ref<platform::RectTransform> rectTransformTarget;  // the rectangle adjusted
  bool updateSize = true;
  float sizeRatio = 1;
  bool updatePosition = false;
  float positionRatio = 1;

  // The fraction of `engine`'s screen height above the top of the safe area, computed on
  // first use and kept for the engine's run.
  static float GetUnsafeAreaRatio(platform::Engine& engine);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(rectTransformCanvas, rectTransformTarget);
  }
  void Awake() override;
};

}  // namespace spindle
