#pragma once

#include "platform/scene/component.h"

namespace platform {
class Image;
class Slider;
}  // namespace platform

namespace spindle {

class Sponge;

// The Sponge stage's width slider: 0 is the sponge's narrowest, 1 its widest. It starts at 0
// with the sponge at that width.
class SpongeSizeView : public platform::Component {
 public:
  // Scene data.
  platform::Ref<platform::Slider> slider;
  platform::Ref<Sponge> sponge;
  platform::Ref<platform::Image> fill;  // the track's filled part, cut at the value; optional

  // Bound to the slider's value-changed notification.
  void OnSliderChanged();

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(slider, sponge, fill); }
  void Start() override;
};

}  // namespace spindle
