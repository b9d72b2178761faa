#pragma once

#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "turning/turning_controller.h"

namespace spindle {

// The first level's lesson: a line of text and a finger that slides from the chisel up into
// the wood, shown on a fresh blank of level 1 until the player's first cut, then gone.
class FirstCutHint : public platform::Component {
 public:
  static constexpr float kLoopSeconds = 1.6f;

  platform::Ref<TurningController> turning;
  platform::Ref<platform::CanvasGroup> group;     // the whole hint, faded in and out
  platform::Ref<platform::RectTransform> finger;  // a rect directly under the root canvas

  bool shown() const { return shown_; }

 protected:
  void LateUpdate() override;

 private:
  bool cut_ = false;  // the player has cut: the lesson is over
  bool shown_ = false;
  float clock_ = 0;
};

}  // namespace spindle
