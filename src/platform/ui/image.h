#pragma once

#include <memory>

#include "platform/render/texture2d.h"
#include "platform/ui/graphic.h"

namespace platform {

// A sprite (or plain colour when there is none) stretched over its rect, tinted by `color`.
// A filled image shows only `fillAmount` of itself: a bar growing from one edge, or a pie
// slice sweeping around the centre.
class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the
  // direction from the centre of the sweep's first edge.
  enum class FillOrigin { Left, Right, Bottom, Top };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  FillOrigin fillOrigin = FillOrigin::Left;
  bool fillClockwise = true;  // radial fills only
  float fillAmount = 1;       // 0..1, filled images only
  // Shrinks the drawn area to the sprite's aspect ratio, centred in the rect.
  bool preserveAspect = false;

  void Populate(UiMeshWriter& out, const UiRect& rect, Color vertexColor) override;

  // The part of `rect` the sprite is drawn over (differs from `rect` with preserveAspect).
  UiRect DrawRect(const UiRect& rect) const;

 private:
  void PopulateRadial(UiMeshWriter& out, const UiRect& rect, const UiRect& uv, Color c,
                      float fill) const;
};

}  // namespace platform
