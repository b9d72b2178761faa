/*
 * Checks which widget a pixel or a finger lands on. Widgets are laid out in canvas units, two to a
 * screen pixel, and then probed in pixels, either directly through Over and ui.Raycast or by
 * scripting a finger and running a frame before asking the event system. The outcome depends on
 * the scaled rect, on sibling and canvas order, on what is enabled or active, and on the canvas
 * groups and masks above a widget.
 */
#include <gtest/gtest.h>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "support/ui_test.h"

namespace {

using platform::CanvasGroup;
using platform::Image;

class HitTest : public ui_test::UiTest {};

TEST_F(HitTest, FingerIsOverAWidgetOnlyInsideItsScaledRect) {
  // A 200x100 button whose pivot is its bottom-right corner, at 100 left of and 50 above the
  // screen's centre: canvas x 340..540, y 1010..1110, so pixels x 170..270, y 505..555.
  auto* button = Widget<Image>("button", {0.5f, 0.5f}, {0, 50}, {200, 100});
  // The anchored position places the pivot, which stays at canvas (540, 1010) while the rect
  // shifts 100 left and 50 up around it.
  button->gameObject().GetComponent<platform::RectTransform>()->pivot = {1, 0};

  struct Case {
    glm::vec2 pixel;
    bool over;
  };
  // The probes sit one pixel inside two opposite corners, then one pixel beyond the left, right,
  // bottom and top edges in turn.
  for (const Case& c :
       {Case{{171, 506}, true}, Case{{269, 554}, true}, Case{{169, 530}, false},
        Case{{271, 530}, false}, Case{{220, 504}, false}, Case{{220, 556}, false}}) {
    SCOPED_TRACE(testing::Message() << c.pixel.x << "," << c.pixel.y);
    EXPECT_EQ(Over(c.pixel), c.over);
  }
  // The finger is tested where it is now, and a lifted finger is over nothing.
  script.Press(0, {220, 530});
  Frames(1);
  EXPECT_TRUE(engine->eventSystem().IsPointerOverWidget(0));
  // Finger 1 was never pressed, and finger 0 being over the button must not count for it.
  EXPECT_FALSE(engine->eventSystem().IsPointerOverWidget(1));
  script.MoveTo(0, {20, 20});
  Frames(1);
  EXPECT_FALSE(engine->eventSystem().IsPointerOverWidget(0));
}

TEST_F(HitTest, TopmostTargetWinsAcrossSiblingsAndCanvases) {
  auto* below = Widget<Image>("below", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* above = Widget<Image>("above", {0.5f, 0.5f}, {0, 0}, {200, 200});
  // The canvas centre (540, 960) at half scale, a point that below, above and popup share.
  const glm::vec2 centre{270, 480};
  EXPECT_EQ(ui.Raycast(centre).graphic, above);

  above->raycastTarget = false;  // a decoration lets touches through to what is under it
  EXPECT_EQ(ui.Raycast(centre).graphic, below);
  above->raycastTarget = true;
  above->SetEnabled(false);
  EXPECT_EQ(ui.Raycast(centre).graphic, below);
  above->SetEnabled(true);

  // Canvases are hit in sort order, whatever order they were made in.
  auto* overlay = scene().CreateObject("Overlay")->AddComponent<platform::Canvas>();
  auto* popup = Widget<Image>("popup", {0.5f, 0.5f}, {0, 0}, {100, 100}, &overlay->gameObject());
  overlay->sortOrder = 1;
  EXPECT_EQ(ui.Raycast(centre).graphic, popup);
  overlay->sortOrder = -1;
  EXPECT_EQ(ui.Raycast(centre).graphic, above);
  // With both widgets of the upper canvas inactive, the search carries on to the canvas beneath
  // it.
  above->gameObject().SetActive(false);
  below->gameObject().SetActive(false);
  EXPECT_EQ(ui.Raycast(centre).graphic, popup);
}

TEST_F(HitTest, CanvasGroupsBlockOrPassTouchesForTheirWholeSubtree) {
  auto* back = Widget<Image>("back", {0.5f, 0.5f}, {0, 0}, {600, 600});
  platform::RectTransform* panel = Rect("panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* outer = panel->gameObject().AddComponent<CanvasGroup>();
  platform::RectTransform* inner =
      Rect("inner", {0.5f, 0.5f}, {0, 0}, {400, 400}, &panel->gameObject());
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  auto* front = Widget<Image>("front", {0.5f, 0.5f}, {0, 0}, {100, 100}, &inner->gameObject());
  const glm::vec2 centre{270, 480};

  struct Case {
    const char* what;
    bool outerBlocks, outerInteractable, innerBlocks, innerIgnoresParents;
    platform::Graphic* hit;
  };
  // back lies outside both groups, so it takes the touch whenever front is gated. Either group can
  // gate front, unless the inner one ignores its parents, which leaves only the inner flags to
  // count.
  const Case cases[] = {
      {"both take touches", true, true, true, false, front},
      {"outer blocks none", false, true, true, false, back},
      {"outer not interactable", true, false, true, false, back},
      {"inner blocks none", true, true, false, false, back},
      {"inner ignores the outer group", false, false, true, true, front},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    outer->blocksRaycasts = c.outerBlocks;
    outer->interactable = c.outerInteractable;
    innerGroup->blocksRaycasts = c.innerBlocks;
    innerGroup->ignoreParentGroups = c.innerIgnoresParents;
    EXPECT_EQ(ui.Raycast(centre).graphic, c.hit);
  }
  // A disabled group gates nothing.
  outer->blocksRaycasts = false;
  // The last case left this true, which would shield front from outer and make the check below
  // pass whether or not disabling outer works.
  innerGroup->ignoreParentGroups = false;
  outer->SetEnabled(false);
  EXPECT_EQ(ui.Raycast(centre).graphic, front);
}

TEST_F(HitTest, MaskClipsTouchesToTheViewport) {
  platform::RectTransform* viewport = Rect("viewport", {0.5f, 0.5f}, {0, 0}, {200, 200});
  viewport->gameObject().AddComponent<platform::RectMask>();
  // Sticks out 100 units to the right of the viewport (x 540..740 of the canvas).
  Widget<Image>("item", {0.5f, 0.5f}, {100, 0}, {200, 200}, &viewport->gameObject());
  // Both points are on the item, but the viewport ends at canvas x 640.
  EXPECT_TRUE(Over(Px({600, 960})));
  EXPECT_FALSE(Over(Px({700, 960})));
}

}  // namespace
