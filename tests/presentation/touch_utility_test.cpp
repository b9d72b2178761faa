#include "presentation/touch_utility.h"

#include <gtest/gtest.h>

#include "support/game_test.h"

namespace {

using spindle::TouchUtility;

// A widget occupying the lower-left quarter of a 1080×1920 screen.
class CornerWidget : public platform::Raycaster {
 public:
  bool HitsWidget(glm::vec2 p) const override { return p.x < 540 && p.y < 960; }
};

class TouchUtilityTest : public testing_support::GameTest {};

TEST_F(TouchUtilityTest, ReportsTheFrameTouchesAndWhetherAFingerIsOverAWidget) {
  CornerWidget widget;
  engine->eventSystem().AddRaycaster(&widget);
  script.Press(0, {100, 100}).Wait(0);
  script.Press(1, {800, 1500});
  Frames(2);
  ASSERT_EQ(TouchUtility::TouchCount(), 2);
  EXPECT_EQ(TouchUtility::GetTouch(1).fingerId, 1);
  EXPECT_EQ(TouchUtility::GetTouch(1).phase, platform::TouchPhase::Began);
  EXPECT_TRUE(TouchUtility::TouchedUI(0));   // on the widget
  EXPECT_FALSE(TouchUtility::TouchedUI(1));  // on the play area
  EXPECT_FALSE(TouchUtility::TouchedUI(5));  // no such finger
  EXPECT_TRUE(TouchUtility::Enabled());
  engine->eventSystem().RemoveRaycaster(&widget);
  EXPECT_FALSE(TouchUtility::TouchedUI(0));
}

}  // namespace
