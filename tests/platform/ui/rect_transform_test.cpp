#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "support/ui_test.h"

namespace {

using platform::Canvas;
using platform::Screen;
using platform::UiRect;

void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 size) {
  EXPECT_FLOAT_EQ(r.min.x, min.x);
  EXPECT_FLOAT_EQ(r.min.y, min.y);
  EXPECT_FLOAT_EQ(r.size.x, size.x);
  EXPECT_FLOAT_EQ(r.size.y, size.y);
}

struct ScaleCase {
  int width, height;
  Canvas::ScaleMode mode;
  float match;
  float expected;
};

class RectTransformTest : public ui_test::UiTest {};

class CanvasScaleTest : public ui_test::UiTest, public testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScaleFactorFitsTheReferenceResolutionToTheScreen) {
  const ScaleCase& c = GetParam();
  engine->screen().Resize(c.width, c.height);
  canvas->scaleMode = c.mode;
  canvas->matchWidthOrHeight = c.match;
  EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f);
  EXPECT_NEAR(canvas->size().x, static_cast<float>(c.width) / c.expected, 1e-2f);
}

using Mode = Canvas::ScaleMode;
INSTANTIATE_TEST_SUITE_P(
    Screens, CanvasScaleTest,
    testing::Values(ScaleCase{540, 960, Mode::Expand, 0, 0.5f},
                    ScaleCase{1080, 1920, Mode::MatchWidthOrHeight, 0.5f, 1},
                    // A square window: the width ratio is 1, the height ratio 0.5625.
                    ScaleCase{1080, 1080, Mode::Expand, 0, 0.5625f},
                    ScaleCase{1080, 1080, Mode::Shrink, 0, 1},
                    ScaleCase{1080, 1080, Mode::MatchWidthOrHeight, 0, 1},
                    ScaleCase{1080, 1080, Mode::MatchWidthOrHeight, 1, 0.5625f},
                    ScaleCase{1080, 1080, Mode::MatchWidthOrHeight, 0.5f, 0.75f},  // geometric mean
                    ScaleCase{1080, 1080, Mode::ConstantPixelSize, 0, 1}));

TEST_F(RectTransformTest, NestedRectsFollowAnchorsPivotsAndSizeDelta) {
  // The canvas is 1080x1920 units on the 540x960 screen.
  auto* panel = Rect("panel", {0, 0}, {0, 0}, {0, 0});
  panel->StretchToParent({40, 100});  // 40 in from the sides, 100 from top and bottom
  ExpectRect(panel->canvasRect(), {40, 100}, {1000, 1720});
  ExpectRect(panel->screenRect(), {20, 50}, {500, 860});

  // Top-right corner anchor, pivot at its own top-right, pulled 10 in from each edge.
  auto* badge = Rect("badge", {1, 1}, {-10, -10}, {200, 80}, &panel->gameObject());
  badge->pivot = {1, 1};
  ExpectRect(badge->canvasRect(), {1040 - 10 - 200, 1820 - 10 - 80}, {200, 80});

  // Stretched across the bottom half of the badge, 20 high above its middle.
  auto* bar = Rect("bar", {0, 0}, {0, 0}, {0, 0}, &badge->gameObject());
  bar->anchorMin = {0, 0};
  bar->anchorMax = {1, 0.5f};
  bar->pivot = {0.5f, 0};
  bar->sizeDelta = {-20, 20};
  ExpectRect(bar->canvasRect(), {830 + 10, 1730}, {180, 60});

  // A child of an object without a rect transform is laid out in the nearest rect above.
  platform::GameObject* plain = scene().CreateObject("plain", &badge->transform());
  auto* inner = Rect("inner", {0.5f, 0.5f}, {0, 0}, {20, 20}, plain);
  ExpectRect(inner->canvasRect(), {930 - 10, 1770 - 10}, {20, 20});
}

TEST_F(RectTransformTest, LocalScaleScalesARectAndItsChildrenAboutThePivot) {
  auto* panel = Rect("panel", {0.5f, 0.5f}, {0, 0}, {400, 200});  // centre at (540, 960)
  panel->pivot = {0, 0};
  panel->anchoredPosition = {-200, -100};  // pivot at its bottom-left: (340, 860)
  auto* child = Rect("child", {1, 1}, {0, 0}, {100, 100}, &panel->gameObject());  // at (740, 1060)
  panel->transform().SetLocalScale({2, 0.5f, 1});
  ExpectRect(panel->canvasRect(), {340, 860}, {800, 100});
  ExpectRect(child->canvasRect(), {340 + (690 - 340) * 2, 860 + (1010 - 860) * 0.5f}, {200, 50});
  child->gameObject().AddComponent<platform::Image>();
  EXPECT_TRUE(Over(Px({1100, 960})));  // hit where the scaled child is drawn

  panel->transform().SetLocalScale({0, 0, 0});  // scale 0 hides the whole subtree
  EXPECT_EQ(child->canvasRect().size, glm::vec2(0.0f));
  EXPECT_FALSE(Over(Px({1100, 960})));
}

}  // namespace
