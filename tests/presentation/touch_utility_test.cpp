/*
 * Checks the touch queries with two scripted fingers, one on a button and one off it.
 */
#include "presentation/touch_utility.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/ui_test.h"

namespace {

using spindle::TouchUtility;

class TouchUtilityTest : public ui_test::UiTest {};

// The canvas has two units per pixel, so the button covers pixels 0 to 270 by 0 to 480; (100, 100)
// is inside and (400, 800) outside.
TEST_F(TouchUtilityTest, ReportsTheFrameTouchesAndWhetherAFingerIsOverAWidget) {
  // A button in the lower-left quarter of the 540×960 screen.
  auto* button = Widget<platform::Button>("Button", {0, 0}, {270, 480}, {540, 960});
  button->gameObject().AddComponent<platform::Image>();
  script.Press(0, {100, 100}).Wait(0);
  script.Press(1, {400, 800});
  Frames(2);
  ASSERT_EQ(TouchUtility::TouchCount(*engine), 2);
  EXPECT_EQ(TouchUtility::GetTouch(*engine, 1).fingerId, 1);
  EXPECT_EQ(TouchUtility::GetTouch(*engine, 1).phase, platform::TouchPhase::Began);
  EXPECT_TRUE(TouchUtility::TouchedUI(*engine, 0));   // on the widget
  EXPECT_FALSE(TouchUtility::TouchedUI(*engine, 1));  // on the play area
  EXPECT_FALSE(TouchUtility::TouchedUI(*engine, 5));  // no such finger
  EXPECT_TRUE(TouchUtility::Enabled(*engine));
  // The finger has not moved, but a hidden widget no longer counts as being under it.
  button->gameObject().SetActive(false);
  EXPECT_FALSE(TouchUtility::TouchedUI(*engine, 0));
}

}  // namespace
