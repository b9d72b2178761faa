/*
 * Checks how a UI rect is adjusted for the part of the screen above the safe area. Each case sets
 * the screen and safe area, activates the component once, then compares the ratio and the target's
 * size and position. The ratio is the unsafe height at the top divided by the screen height, and
 * the adjustment is that ratio times the canvas height.
 */
#include "presentation/avoid_safe_area.h"

#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/ui_test.h"

namespace {

using spindle::AvoidSafeArea;

// One screen with the switches to apply and the results expected. The x of positionAfter is not
// compared.
struct SafeAreaCase {
  const char* name;
  int screenHeight;
  platform::Screen::Rect safeArea;
  bool updateSize, updatePosition;
  float ratio;
  glm::vec2 sizeAfter, positionAfter;
};

class AvoidSafeAreaTest : public ui_test::UiTest,
                          public ::testing::WithParamInterface<SafeAreaCase> {};

TEST_P(AvoidSafeAreaTest, AdjustsTheTargetByTheUnsafeTopOfTheScreen) {
  const SafeAreaCase& c = GetParam();
  engine->screen().Resize(1000, c.screenHeight);
  engine->screen().safeArea = c.safeArea;
  // A canvas-sized rect 1920 units high, and a top bar of 1000 × 150.
  platform::RectTransform* frame = Rect("Frame", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  platform::RectTransform* bar = Rect("Bar", {0.5f, 1}, {0, -75}, {1000, 150});

  platform::GameObject* holder = scene().CreateObject("SafeArea");
  // The component adjusts on activation, so its rects and switches must be set before that.
  holder->SetActive(false);
  auto* avoid = holder->AddComponent<AvoidSafeArea>();
  avoid->rectTransformCanvas = frame;
  avoid->rectTransformTarget = bar;
  avoid->updateSize = c.updateSize;
  avoid->updatePosition = c.updatePosition;
  holder->SetActive(true);  // created: adjusts once

  EXPECT_FLOAT_EQ(AvoidSafeArea::GetUnsafeAreaRatio(*engine), c.ratio);
  EXPECT_NEAR(bar->sizeDelta.x, c.sizeAfter.x, 1e-3);
  EXPECT_NEAR(bar->sizeDelta.y, c.sizeAfter.y, 1e-3);
  EXPECT_NEAR(bar->anchoredPosition.y, c.positionAfter.y, 1e-3);
  // Kept for the run: a later change of screen does not move it.
  engine->screen().Resize(1000, 1000);
  EXPECT_FLOAT_EQ(AvoidSafeArea::GetUnsafeAreaRatio(*engine), c.ratio);
}

// With a notch, the safe area ends at 1900 of 2000, so the ratio is 100 / 2000 = 0.05 and the
// shift 0.05 × 1920 = 96 units. With a bottom bar it spans 100 to 2000, which leaves nothing
// unsafe at the top.
INSTANTIATE_TEST_SUITE_P(
    Screens, AvoidSafeAreaTest,
    ::testing::Values(
        SafeAreaCase{"NotchGrowsTheBar",
                     2000,
                     {0, 0, 1000, 1900},
                     true,
                     false,
                     0.05f,
                     {1000, 150 + 96},
                     {0, -75}},
        SafeAreaCase{"NotchMovesTheBar",
                     2000,
                     {0, 0, 1000, 1900},
                     false,
                     true,
                     0.05f,
                     {1000, 150},
                     {0, -75 - 96}},
        SafeAreaCase{"BottomBarDoesNotCount",
                     2000,
                     {0, 100, 1000, 1900},
                     true,
                     false,
                     0.0f,
                     {1000, 150},
                     {0, -75}},
        SafeAreaCase{"NoNotch", 1920, {0, 0, 1000, 1920}, true, true, 0.0f, {1000, 150}, {0, -75}}),
    testing_support::CaseName());

}  // namespace
