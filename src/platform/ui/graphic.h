#pragma once

#include <memory>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"
#include "platform/scene/component.h"
#include "platform/ui/transient.h"
#include "platform/ui/ui_rect.h"

namespace platform {

class UiMeshWriter;

// A widget that draws into its object's rect and can catch touches (images and texts). The
// object needs a RectTransform.
class Graphic : public Component {
 public:
  Color color = Color::White();
  // Takes part in the hit test: touches on it are "over a widget" and reach its handlers.
  bool raycastTarget = true;

  // Set by a button's colour transition, multiplied into `color` when drawn.
  Color transitionTint() const { return *transitionTint_; }
  void SetTransitionTint(Color tint) { transitionTint_ = tint; }

  // Appends this graphic's triangles, in canvas units, for `rect` (the object's rect in canvas
  // units) with `vertexColor` (tint and group alpha already applied).
  virtual void Populate(UiMeshWriter& out, const UiRect& rect, Color vertexColor) = 0;

 private:
  Transient<Color> transitionTint_;
};

}  // namespace platform
