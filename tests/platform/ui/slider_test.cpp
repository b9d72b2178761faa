#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "support/ui_test.h"

namespace {

using platform::Image;
using platform::RectTransform;
using platform::Slider;

// A slider as scenes build it: a background, a fill area holding the fill, and a handle
// area holding the handle. The track runs over canvas x 340..740 (pixels 170..370).
class SliderTest : public ui_test::UiTest {
 protected:
  SliderTest() {
    Image* background = Widget<Image>("slider", {0.5f, 0.5f}, {0, 0}, {400, 40});
    slider = background->gameObject().AddComponent<Slider>();
    RectTransform* fillArea = Rect("fill area", {0, 0}, {0, 0}, {0, 0}, &background->gameObject());
    fillArea->StretchToParent();
    Image* fill = Widget<Image>("fill", {0, 0}, {0, 0}, {0, 0}, &fillArea->gameObject());
    fill->gameObject().GetComponent<RectTransform>()->StretchToParent();
    RectTransform* handleArea =
        Rect("handle area", {0, 0}, {0, 0}, {0, 0}, &background->gameObject());
    handleArea->StretchToParent();
    Image* handle = Widget<Image>("handle", {0, 0.5f}, {0, 0}, {40, 60}, &handleArea->gameObject());
    slider->fillRect = fill->gameObject().GetComponent<RectTransform>();
    slider->handleRect = handle->gameObject().GetComponent<RectTransform>();
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    Frames(1);
  }

  Slider* slider;
  std::vector<float> changes;
};

TEST_F(SliderTest, NotifiesOnlyWhenTheValueChanges) {
  slider->SetValue(0);  // already 0
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(2);  // clamped to 1
  slider->SetValue(3);  // still 1
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));

  slider->SetValueWithoutNotify(0.25f);
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  // The fill and the handle follow the value either way.
  EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.25f);
  EXPECT_FLOAT_EQ(slider->handleRect->canvasRect().center().x, 340 + 100);
}

TEST_F(SliderTest, FollowsTheFingerAlongTheTrackAndClampsAtItsEnds) {
  script.Press(0, {270, 480});  // the middle of the track
  Frames(1);
  EXPECT_EQ(changes, (std::vector<float>{0.5f}));
  script.Drag(0, {320, 480}, 2).Wait(2).Drag(0, {500, 480}, 2).MoveTo(0, {520, 480}).Release(0);
  Frames(8);
  EXPECT_EQ(changes, (std::vector<float>{0.5f, 0.625f, 0.75f, 1}));
  EXPECT_FLOAT_EQ(slider->handleRect->canvasRect().center().x, 740);
}

TEST_F(SliderTest, TakingTheHandleOffCentreDoesNotMoveIt) {
  slider->SetValueWithoutNotify(0.5f);  // handle over pixels 260..280
  script.Press(0, {276, 480}).MoveTo(0, {296, 480});
  Frames(2);
  // 20 pixels are 40 canvas units, a tenth of the track.
  EXPECT_EQ(changes, (std::vector<float>{0.6f}));
}

TEST_F(SliderTest, IgnoresTheFingerWhenNotInteractable) {
  slider->interactable = false;
  script.Press(0, {270, 480}).Drag(0, {350, 480}, 2).Release(0);
  Frames(4);
  EXPECT_TRUE(changes.empty());
  EXPECT_FLOAT_EQ(slider->value(), 0);
}

}  // namespace
