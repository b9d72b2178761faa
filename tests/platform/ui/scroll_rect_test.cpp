#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "support/ui_test.h"

namespace {

using platform::Image;
using platform::RectTransform;
using platform::ScrollRect;

// A 400x400 viewport in the middle of the canvas (x 340..740, y 760..1160; pixels x 170..370,
// y 380..580) over content that starts at its top-left corner.
class ScrollRectTest : public ui_test::UiTest {
 protected:
  ScrollRectTest() {
    Image* background = Widget<Image>("scroll view", {0.5f, 0.5f}, {0, 0}, {400, 400});
    background->gameObject().AddComponent<platform::RectMask>();
    scroll = background->gameObject().AddComponent<ScrollRect>();
    content = Rect("content", {0, 1}, {0, 0}, {1200, 400}, &background->gameObject());
    content->pivot = {0, 1};
    scroll->content = content;
    scroll->vertical = false;
    scroll->inertia = false;
    Frames(1);
  }

  void DragBy(glm::vec2 from, glm::vec2 pixels) {
    script.Press(0, from).Drag(0, from + pixels, 4).Release(0);
    Frames(6);
  }

  ScrollRect* scroll;
  RectTransform* content;
};

TEST_F(ScrollRectTest, DragMovesTheContentClampedToTheViewport) {
  DragBy({270, 480}, {-100, 40});  // 200 units left; the vertical part is ignored
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340 - 200);
  EXPECT_FLOAT_EQ(content->canvasRect().max().y, 1160);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0.25f);  // 200 of 800 units of room

  DragBy({270, 480}, {-600, 0});  // past the right end
  EXPECT_FLOAT_EQ(content->canvasRect().max().x, 740);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 1);
  DragBy({180, 480}, {450, 0});  // past the left end
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0);

  scroll->SetNormalizedPosition({0.5f, 0});
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340 - 400);
}

TEST_F(ScrollRectTest, ContentThatShrinksOrFitsIsKeptAtTheStart) {
  scroll->SetNormalizedPosition({1, 0});
  content->sizeDelta.x = 300;  // narrower than the viewport now
  Frames(1);
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340);
  DragBy({270, 480}, {-100, 0});
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().x, 0);
}

TEST_F(ScrollRectTest, VerticalPositionReadsOneAtTheTop) {
  scroll->horizontal = false;
  scroll->vertical = true;
  content->sizeDelta = {400, 1200};
  Frames(1);
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);
  DragBy({270, 400}, {0, 200});  // pull the content up by 400 units
  EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 0.5f);
}

TEST_F(ScrollRectTest, ButtonInsideClicksOnATapButNotWhenTheFingerScrolls) {
  Image* item = Widget<Image>("item", {0, 0.5f}, {100, 0}, {150, 150}, &content->gameObject());
  auto* button = item->gameObject().AddComponent<platform::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frames(1);
  // The item covers canvas x 365..515 (pixels 182..257) at the viewport's middle height.
  script.Press(0, {200, 480}).MoveTo(0, {205, 480}).Release(0);  // a small wobble is a tap
  Frames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340);

  script.Press(0, {240, 480}).Drag(0, {210, 480}, 3);
  Frames(4);
  EXPECT_FALSE(button->isPressed());  // the scroll view took the finger
  script.Release(0);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(content->canvasRect().min.x, 340 - 60);
}

TEST_F(ScrollRectTest, InertiaGlidesOnAfterAFlickAndStopsAtTheEnd) {
  scroll->inertia = true;
  script.Press(0, {300, 480}).Drag(0, {150, 480}, 3);
  Frames(4);
  const float atRelease = content->canvasRect().min.x;
  EXPECT_FLOAT_EQ(atRelease, 340 - 300);
  script.Release(0);
  Frames(10);
  EXPECT_LT(content->canvasRect().min.x, atRelease - 100);  // still going left
  Frames(300);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
  EXPECT_FLOAT_EQ(content->canvasRect().max().x, 740);  // stopped by the end, not past it
}

}  // namespace
