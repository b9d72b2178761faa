#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/ui_test.h"

namespace {

using platform::Button;
using platform::Image;

// Counts clicks through a binding, as scene code would.
class ClickCounter : public platform::Component {
 public:
  void Clicked() { ++clicks; }
  int clicks = 0;
};

class ButtonTest : public ui_test::UiTest {
 protected:
  ButtonTest() {
    // Canvas x 440..640, y 910..1010: pixels x 220..320, y 455..505.
    image = Widget<Image>("button", {0.5f, 0.5f}, {0, 0}, {200, 100});
    button = image->gameObject().AddComponent<Button>();
    counter = image->gameObject().AddComponent<ClickCounter>();
    button->onClick.AddListener(counter, &ClickCounter::Clicked);
    Frames(1);  // starts the components
  }

  int Gesture(glm::vec2 down, glm::vec2 up) {
    const int before = counter->clicks;
    script.Press(0, down).MoveTo(0, up).Release(0);
    Frames(3);
    return counter->clicks - before;
  }

  static constexpr glm::vec2 kOn{270, 480};
  static constexpr glm::vec2 kOff{100, 100};
  Image* image;
  Button* button;
  ClickCounter* counter;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverTheButtonItWasPressedOn) {
  EXPECT_EQ(Gesture(kOn, kOn), 1);
  EXPECT_EQ(Gesture(kOn, {300, 490}), 1);  // moved, but still over it
  EXPECT_EQ(Gesture(kOn, kOff), 0);        // slid off
  EXPECT_EQ(Gesture(kOff, kOn), 0);        // slid on
  // A child's graphic is part of the button's touch area.
  Widget<platform::Text>("label", {0.5f, 0.5f}, {0, 0}, {100, 50}, &image->gameObject());
  EXPECT_EQ(Gesture(kOn, kOn), 1);
}

TEST_F(ButtonTest, DoesNotClickWhenItOrAGroupAboveIsNotInteractable) {
  button->interactable = false;
  EXPECT_EQ(Gesture(kOn, kOn), 0);
  // It still covers the play area: a touch on it is over a widget.
  EXPECT_TRUE(Over(kOn));
  button->interactable = true;

  auto* group = canvas->gameObject().AddComponent<platform::CanvasGroup>();
  group->interactable = false;
  EXPECT_EQ(Gesture(kOn, kOn), 0);
  group->interactable = true;
  // Made not interactable while pressed: the release does not click.
  script.Press(0, kOn);
  Frames(1);
  button->interactable = false;
  script.Release(0);
  Frames(1);
  EXPECT_EQ(counter->clicks, 0);
}

TEST_F(ButtonTest, TintsItsGraphicForPressedAndDisabled) {
  button->colors.pressed = {0.5f, 0.5f, 0.5f, 1};
  button->colors.disabled = {1, 1, 1, 0.25f};
  script.Press(0, kOn);
  Frames(1);
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->transitionTint(), button->colors.pressed);
  script.Release(0);
  Frames(1);
  EXPECT_EQ(image->transitionTint(), button->colors.normal);
  button->interactable = false;
  Frames(1);
  EXPECT_EQ(image->transitionTint(), button->colors.disabled);
}

TEST_F(ButtonTest, CopyKeepsBindingsToItsOwnHierarchyButNotRuntimeListeners) {
  int runtimeCalls = 0;
  button->onClick.AddListener([&] { ++runtimeCalls; });
  Button* copy = scene().Instantiate(*button, &canvas->gameObject().transform());
  auto* copyRect = copy->gameObject().GetComponent<platform::RectTransform>();
  copyRect->anchoredPosition = {0, -300};  // pixels y 305..355
  auto* copyCounter = copy->gameObject().GetComponent<ClickCounter>();
  Frames(1);

  EXPECT_EQ(Gesture({270, 330}, {270, 330}), 0);  // the original's counter did not move
  EXPECT_EQ(copyCounter->clicks, 1);
  EXPECT_EQ(runtimeCalls, 0);
  EXPECT_EQ(Gesture(kOn, kOn), 1);
  EXPECT_EQ(runtimeCalls, 1);
  // A binding whose component is gone is skipped.
  scene().Destroy(copyCounter);
  Frames(1);
  EXPECT_EQ(Gesture({270, 330}, {270, 330}), 0);
}

}  // namespace
