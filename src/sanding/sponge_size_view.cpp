#include "sanding/sponge_size_view.h"

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "sanding/sponge.h"

namespace spindle {

void SpongeSizeView::Start() {
  slider->SetValue(0);
  // A slider that already holds 0 says nothing; the sponge takes the width it shows anyway.
  OnSliderChanged();
}

void SpongeSizeView::OnSliderChanged() {
  const float v = slider->value();
  if (fill) fill->fillAmount = slider->normalizedValue();
  sponge->SetSize((1 - v) * sponge->minWidth + v * sponge->maxWidth);
}

}  // namespace spindle
