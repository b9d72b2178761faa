/*
 * Forwards play and enable calls to an animator looked up once in Awake; without one, the calls do
 * nothing beyond zeroing the reported duration.
 */
#include "presentation/animation_controller_proxy.h"

#include "platform/scene/game_object.h"

namespace spindle {

void AnimationControllerProxy::Awake() {
  animator = gameObject().GetComponent<platform::Animator>();
}

void AnimationControllerProxy::Play(const std::string& stateName, float& duration) {
  // Set before the early return, so a caller that waits on it gets no stale length.
  duration = 0;
  if (!animator) return;
  animator->Play(stateName);
  duration = animator->GetCurrentAnimatorStateInfo(animator->GetLayerIndex("Base Layer")).length;
}

void AnimationControllerProxy::SetEnabled(bool enable) {
  if (animator) animator->SetEnabled(enable);
}

}  // namespace spindle
