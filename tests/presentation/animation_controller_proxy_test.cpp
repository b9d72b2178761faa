/*
 * Checks a proxy component that starts animator states by name and reports a length back. The
 * fixture builds a rig with a child arm and a two-layer animator on the rig, then adds the proxy
 * to the same object. Tests call the proxy, let time pass with Seconds, and read the transforms
 * that the animator's tracks have moved.
 */
#include "presentation/animation_controller_proxy.h"

#include <gtest/gtest.h>

#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace {

using platform::AnimationCurve;
using platform::AnimatorTrack;

// A camera rig with two transitions: one moves the rig and turns its child, the other
// scales the rig; a second layer holds a state of its own.
class AnimationControllerProxyTest : public testing_support::EngineTest {
 protected:
  AnimationControllerProxyTest() {
    rig = scene().CreateObject("Rig");
    arm = scene().CreateObject("Arm", &rig->transform());
    animator = rig->AddComponent<platform::Animator>();
    platform::AnimatorLayer base;
    // An empty track path means the rig itself, while "Arm" names its child. The curves run from a
    // start time and value to an end time and value, one curve per axis.
    base.states.push_back(
        {"TurningToPainting",
         1.5f,
         {{"", AnimatorTrack::Property::LocalPosition, AnimationCurve::Linear(0, 0, 1.5f, 3),
           AnimationCurve::Linear(0, 1, 1.5f, 1), AnimationCurve::Linear(0, 0, 1.5f, -6)},
          {"Arm", AnimatorTrack::Property::LocalEulerAngles, AnimationCurve::Linear(0, 0, 1.5f, 0),
           AnimationCurve::Linear(0, 0, 1.5f, 90), AnimationCurve::Linear(0, 0, 1.5f, 0)}}});
    base.states.push_back(
        {"PaintingToEvaluating",
         0.75f,
         {{"", AnimatorTrack::Property::LocalScale, AnimationCurve::Linear(0, 1, 0.75f, 2),
           AnimationCurve::Linear(0, 1, 0.75f, 2), AnimationCurve::Linear(0, 1, 0.75f, 2)}}});
    platform::AnimatorLayer overlay;
    overlay.name = "Overlay";
    overlay.states.push_back({"Blink", 0.2f, {}});
    // The order gives the layer indices: the base layer is 0 and the overlay is 1.
    animator->layers = {base, overlay};
    proxy = rig->AddComponent<spindle::AnimationControllerProxy>();
  }

  platform::GameObject* rig = nullptr;
  platform::GameObject* arm = nullptr;
  platform::Animator* animator = nullptr;
  spindle::AnimationControllerProxy* proxy = nullptr;
};

TEST_F(AnimationControllerProxyTest, PlayReportsTheNewStatesLengthAndTheStateMovesTurnsAndScales) {
  // A value no state has, so the check shows that Play wrote the length.
  float duration = -1;
  proxy->Play("TurningToPainting", duration);
  EXPECT_FLOAT_EQ(duration, 1.5f);
  // Half of 1.5 seconds, so x is halfway to 3 and the arm halfway to 90 degrees. The tolerances
  // leave room for frame steps.
  Seconds(0.75);
  EXPECT_NEAR(rig->transform().localPosition().x, 1.5f, 0.05f);
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 45, 1);
  Seconds(1);  // held where it arrived
  EXPECT_FLOAT_EQ(rig->transform().localPosition().z, -6);
  EXPECT_NEAR(arm->transform().localEulerAngles().y, 90, 0.5f);

  proxy->Play("PaintingToEvaluating", duration);  // the next one at once, not the previous one
  EXPECT_FLOAT_EQ(duration, 0.75f);
  Seconds(1);
  EXPECT_FLOAT_EQ(rig->transform().localScale().x, 2);
}

TEST_F(AnimationControllerProxyTest, DisabledAnimatorHoldsStill) {
  float duration = 0;
  // Called on the proxy, this switches the animator and leaves the proxy itself enabled.
  proxy->SetEnabled(false);
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(proxy->enabled());
  proxy->Play("TurningToPainting", duration);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(rig->transform().localPosition().x, 0);
  proxy->SetEnabled(true);
  Seconds(0.5);
  // The state starts counting once the animator is enabled: 0.5 of 1.5 seconds is a third of the
  // way to 3. Had the disabled half second counted, x would be 2.
  EXPECT_NEAR(rig->transform().localPosition().x, 1, 0.05f);
}

TEST_F(AnimationControllerProxyTest, StateOfAnotherLayerOrNoneLeavesTheBaseLayersLength) {
  float duration = -1;
  // The state is found on the overlay, but the length reported is that of the base layer.
  proxy->Play("Blink", duration);
  EXPECT_FLOAT_EQ(duration, 0);  // the base layer plays nothing yet
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "Blink");
  // Drops earlier messages, so the warning found below comes from the call that follows.
  platform::Log::ClearRecent();
  proxy->Play("NoSuchState", duration);
  EXPECT_TRUE(platform::Log::Contains(platform::Log::Level::Warning, "no state 'NoSuchState'"));
}

}  // namespace
