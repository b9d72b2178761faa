#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/texture2d.h"
#include "platform/ui/rect_transform.h"
#include "presentation/ui_kit.h"
#include "support/ui_test.h"

namespace {

using spindle::ui::WidgetKit;

class UiKitTest : public ui_test::UiTest {
 protected:
  // A click counted through the kit's button, as a panel would bind it.
  int Tap(platform::Button* button, glm::vec2 pixel) {
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    script.Press(0, pixel).Release(0);
    Frames(3);
    button->onClick.RemoveAllListeners();
    return clicks;
  }

  WidgetKit kit{scene()};
  platform::Transform& top = canvas->transform();
};

// The touch area is the card the player sees: its caption neither widens nor blocks it.
TEST_F(UiKitTest, ButtonTakesTouchesOverItsWholeCardAndNowhereElse) {
  // Canvas 340..740 × 900..1020, pixels 170..370 × 450..510.
  platform::Button* button =
      kit.Button(top, "Wide caption", "A CAPTION FAR TOO LONG FOR ITS BUTTON",
                 {{0.5f, 0.5f}, {0, 0}, {400, 120}}, spindle::ui::kGreen);
  Frames(1);
  struct Probe {
    glm::vec2 pixel;
    int clicks;
  };
  const Probe probes[] = {
      {{270, 480}, 1},                                                     // on the caption
      {{172, 480}, 1}, {{368, 480}, 1}, {{270, 452}, 1}, {{270, 508}, 1},  // just inside
      {{167, 480}, 0}, {{373, 480}, 0}, {{270, 447}, 0}, {{270, 513}, 0},  // just outside
  };
  for (const Probe& p : probes)
    EXPECT_EQ(Tap(button, p.pixel), p.clicks) << p.pixel.x << ", " << p.pixel.y;
}

// Captions and labels stay inside their rects, shrinking only when they must.
TEST_F(UiKitTest, TextFitsItsRect) {
  struct Case {
    std::string text;
    glm::vec2 size;
    float fontSize;
    bool shrinks;
  };
  const Case cases[] = {
      {"DONE", {300, 130}, 0, false},
      {"SQUARE", {280, 120}, 0, false},
      {"\u25B6  SKIP LEVEL", {780, 130}, 60, false},
      {"\u25B6  x3 CASH", {300, 100}, 60, true},
      {"REPLAY", {160, 100}, 48, true},
  };
  for (const Case& c : cases) {
    platform::Button* button = kit.Button(top, c.text, c.text, {{0.5f, 0.5f}, {0, 0}, c.size},
                                          spindle::ui::kWood, c.fontSize);
    auto* caption = button->gameObject().GetComponentInChildren<platform::Text>();
    ASSERT_NE(caption, nullptr);
    const platform::UiRect rect =
        caption->gameObject().GetComponent<platform::RectTransform>()->canvasRect();
    const glm::vec2 used = caption->Layout(rect).size;
    EXPECT_LE(used.x, c.size.x) << c.text;
    EXPECT_LE(used.y, c.size.y) << c.text;
    EXPECT_EQ(caption->SizeFor(rect) < caption->maxSize, c.shrinks) << c.text;
  }
  // A label: a level title that grew past its place still fits it.
  platform::Text* title =
      kit.Label(top, "Level", "Level 1000000", {{0.5f, 0.5f}, {0, 0}, {300, 90}}, 60);
  const platform::UiRect rect =
      title->gameObject().GetComponent<platform::RectTransform>()->canvasRect();
  EXPECT_LE(title->Layout(rect).size.x, 300);
  EXPECT_FALSE(title->raycastTarget);
}

// The rounded card, drawn in bulk, matches its shape worked out pixel by pixel: corners
// round, edges and inside opaque; also for a pill (the radius half the height) and a radius
// under half a pixel, where even the inside is partly clear.
TEST(RoundedSpriteTest, MatchesThePixelByPixelShape) {
  struct Case {
    int width, height;
    float radius;
  };
  for (const Case c : {Case{96, 96, 40}, Case{21, 8, 4}, Case{13, 40, 0.3f}, Case{5, 5, 2.5f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto sprite = spindle::ui::RoundedSprite(c.width, c.height, c.radius);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    platform::Texture2D expected(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const float cx = std::clamp(x + 0.5f, c.radius, w - c.radius);
        const float cy = std::clamp(y + 0.5f, c.radius, h - c.radius);
        const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        expected.SetPixel(x, y, {1, 1, 1, std::clamp(c.radius - d + 0.5f, 0.0f, 1.0f)});
      }
    EXPECT_TRUE(sprite->texture->rgba() == expected.rgba());
  }
}

}  // namespace
