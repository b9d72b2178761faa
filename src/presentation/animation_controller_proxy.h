#pragma once

#include <string>

#include "platform/animation/animator.h"
#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace spindle {

// A thin front to the animator of the same object: the play states run their camera and scene
// transitions through it and wait as long as it says they last.
class AnimationControllerProxy : public platform::Component {
 public:
  // Plays `stateName`; `duration` is the length in seconds of the state the "Base Layer" plays
  // right after (the new state: a play takes effect at once); 0 without such a layer.
  void Play(const std::string& stateName, float& duration);
  // Enables or disables the animator (not this component).
  void SetEnabled(bool enable);

 protected:
  void Awake() override;

 private:
  platform::Ref<platform::Animator> animator;
};

}  // namespace spindle
