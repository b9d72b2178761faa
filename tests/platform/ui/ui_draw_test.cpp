/*
 * Checks the geometry that BuildUiDrawList produces from a scene. Each test sets up widgets,
 * builds a fresh list and reads it the way a renderer would: a command names a range of indices,
 * the indices pick vertices, and those hold pixel positions, colours and atlas coordinates.
 * Widgets are sized in canvas units, so the expected pixel numbers are half of those. The cases
 * cover drawing order, group alpha, glyph quads, partly filled images and mask clips.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw.h"
#include "support/ui_test.h"

namespace {

using platform::Color;
using platform::Image;
using platform::UiDrawList;
using platform::UiRect;

class UiDrawTest : public ui_test::UiTest {
 protected:
  // Starts from an empty list on each call, so a test can change a component and build again
  // without traces of the previous result.
  UiDrawList Build() {
    UiDrawList list;
    platform::BuildUiDrawList(scene(), engine->screen(), list);
    return list;
  }
  // Makes a 100x100 unit image, 50x50 pixels, placed relative to the centre of its parent.
  Image* Colored(const char* name, Color color, glm::vec2 position,
                 platform::GameObject* parent = nullptr) {
    Image* image = Widget<Image>(name, {0.5f, 0.5f}, position, {100, 100}, parent);
    image->color = color;
    return image;
  }
  // The colour of each quad, in drawing order (images emit one quad each).
  static std::vector<Color> QuadColors(const UiDrawList& list) {
    std::vector<Color> colors;
    // Six indices make one quad of two triangles, and its first corner stands for the whole quad.
    // This holds for plain images and glyphs, not for pie-shaped fills.
    for (size_t i = 0; i < list.indices.size(); i += 6)
      colors.push_back(list.vertices[list.indices[i]].color);
    return colors;
  }
  // Total area of the triangles of `command`, in square pixels.
  static float Area(const UiDrawList& list, const platform::UiDrawCommand& command) {
    // Triangles wound clockwise subtract from the sum, so wrong winding shows up as missing area.
    // For example (0,0), (2,0), (2,2) gives (2 * 2 - 2 * 0) / 2 = 2.
    float area = 0;
    for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; i += 3) {
      const glm::vec2 a = list.vertices[list.indices[i]].position;
      const glm::vec2 b = list.vertices[list.indices[i + 1]].position;
      const glm::vec2 c = list.vertices[list.indices[i + 2]].position;
      area += ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;  // signed: CCW > 0
    }
    return area;
  }
};

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.5f, 0.5f, 0.5f, 1};

TEST_F(UiDrawTest, DrawsCanvasesBySortOrderThenParentsBeforeChildrenAndSiblingsInOrder) {
  Image* parent = Colored("parent", kRed, {0, 0});
  Colored("child", kGreen, {10, 10}, &parent->gameObject());
  Colored("sibling", kBlue, {-200, 0});
  Colored("hidden", kRed, {0, 300})->gameObject().SetActive(false);
  Colored("disabled", kRed, {0, 300})->SetEnabled(false);
  // Created last but sorted below the fixture's canvas, so its backdrop has to come out first.
  auto* back = scene().CreateObject("Back")->AddComponent<platform::Canvas>();
  back->sortOrder = -1;
  Colored("backdrop", kGrey, {0, 0}, &back->gameObject());

  const UiDrawList list = Build();
  EXPECT_EQ(QuadColors(list), (std::vector<Color>{kGrey, kRed, kGreen, kBlue}));
  // Plain-colour quads with no clip share one command.
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, nullptr);
  EXPECT_EQ(list.commands[0].indexCount, 4u * 6);
  // Positions are screen pixels: the parent covers canvas 490..590 x 910..1010.
  const glm::vec2 lo = list.vertices[list.indices[6]].position;
  // Index 6 starts the second quad, the parent, since the backdrop is the first. Offsets 0 and 2
  // within a quad are its opposite low and high corners.
  const glm::vec2 hi = list.vertices[list.indices[6 + 2]].position;
  EXPECT_EQ(lo, glm::vec2(245, 455));
  EXPECT_EQ(hi, glm::vec2(295, 505));
}

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesAndTransparentGraphicsAreSkipped) {
  auto* group = canvas->gameObject().AddComponent<platform::CanvasGroup>();
  group->alpha = 0.5f;
  platform::RectTransform* panel = Rect("panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto* inner = panel->gameObject().AddComponent<platform::CanvasGroup>();
  inner->alpha = 0.5f;
  Colored("faded", {1, 1, 1, 0.8f}, {0, 0}, &panel->gameObject());
  Colored("invisible", {1, 1, 1, 0}, {0, 0});
  const UiDrawList list = Build();
  ASSERT_EQ(QuadColors(list).size(), 1u);
  // Both groups apply: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(QuadColors(list)[0].a, 0.8f * 0.25f);

  // This cuts off the canvas's group but keeps the panel's own, leaving 0.8 * 0.5 = 0.4.
  inner->ignoreParentGroups = true;
  EXPECT_FLOAT_EQ(QuadColors(Build())[0].a, 0.8f * 0.5f);
}

TEST_F(UiDrawTest, TextEmitsGlyphQuadsOfItsColourInsideItsRect) {
  auto* text = Widget<platform::Text>("label", {0.5f, 0.5f}, {0, 0}, {500, 300});
  text->text = "Carve the blank, then sand it";
  text->color = {0.2f, 0.4f, 0.6f, 1};
  text->fontSize = 60;
  text->alignment = platform::TextAnchor::MiddleCenter;
  const UiRect screenRect =
      text->gameObject().GetComponent<platform::RectTransform>()->screenRect();

  const UiDrawList list = Build();
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& atlas = list.commands[0].texture;
  ASSERT_EQ(atlas, platform::Font::Default(*engine)->atlas());
  // Every letter but the spaces has a quad (2 lines at this width: the text wraps).
  EXPECT_EQ(list.indices.size(), 24u * 6);
  // Start values far beyond the screen, so the first vertex replaces both. With y pointing up, the
  // top is the maximum.
  float top = -1e9f, bottom = 1e9f;
  for (const platform::UiVertex& v : list.vertices) {
    EXPECT_EQ(v.color, text->color);
    EXPECT_GE(v.position.x, screenRect.min.x);
    EXPECT_LE(v.position.x, screenRect.max().x);
    EXPECT_GE(v.position.y, screenRect.min.y);
    EXPECT_LE(v.position.y, screenRect.max().y);
    top = std::max(top, v.position.y);
    bottom = std::min(bottom, v.position.y);
  }
  // More than one line: the text wraps in its rect.
  EXPECT_GT(top - bottom, platform::Font::Default(*engine)->LineHeight(60) * 0.5f);
  // Each quad shows its glyph: its texture area in the atlas holds ink, and only blank
  // texels lie outside the glyph images.
  for (size_t i = 0; i < list.indices.size(); i += 6) {
    // Atlas coordinates run from 0 to 1, so multiplying by the atlas size turns them into texels.
    const glm::vec2 size(static_cast<float>(atlas->width()), static_cast<float>(atlas->height()));
    const glm::vec2 lo = list.vertices[list.indices[i]].uv * size;
    const glm::vec2 hi = list.vertices[list.indices[i + 2]].uv * size;
    float ink = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
        ink += atlas->GetPixel(x, y).a;
    EXPECT_GT(ink, 5) << "quad " << i / 6;
    // The texel diagonally outside the low corner must be empty, which shows that glyph images do
    // not touch there. It also relies on glyphs starting at least one texel in from the atlas's
    // edges.
    EXPECT_EQ(atlas->GetPixel(static_cast<int>(lo.x) - 1, static_cast<int>(lo.y) - 1).a, 0);
  }
}

TEST_F(UiDrawTest, FilledImagesCoverTheirFillAmount) {
  Image* image = Widget<Image>("bar", {0.5f, 0.5f}, {0, 0}, {400, 200});  // 200x100 pixels
  image->type = Image::Type::Filled;
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    bool clockwise;
    float amount;
  };
  using M = Image::FillMethod;
  using O = Image::FillOrigin;
  // Straight fills come first, then radial ones that start from each side, including a
  // counter-clockwise sweep, one past three quarters and a full turn.
  for (const Case& c :
       {Case{M::Horizontal, O::Left, true, 0.25f}, Case{M::Horizontal, O::Right, true, 0.6f},
        Case{M::Vertical, O::Top, true, 0.5f}, Case{M::Radial360, O::Top, true, 0.25f},
        Case{M::Radial360, O::Bottom, false, 0.3f}, Case{M::Radial360, O::Left, true, 0.9f},
        Case{M::Radial360, O::Right, true, 1}}) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const UiDrawList list = Build();
    ASSERT_EQ(list.commands.size(), 1u);
    const float area = Area(list, list.commands[0]);
    // A straight cut leaves an area proportional to the amount: a horizontal 0.25 keeps 50 of 200
    // columns, 5000 square pixels.
    if (c.method != M::Radial360) {
      EXPECT_NEAR(area, 200 * 100 * c.amount, 1e-2f);
    } else {
      // A pie slice of a rect is not proportional to its angle: count the pixel centres
      // whose direction from the centre lies within the sweep instead.
      const float start = c.origin == O::Top      ? 90
                          : c.origin == O::Left   ? 180
                          : c.origin == O::Bottom ? 270
                                                  : 0;
      int inside = 0;
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
          // The angle of the pixel's centre as seen from the rect's centre (100, 50), in degrees
          // counter-clockwise from the right. That is why the start angles above use 0 for right
          // and 90 for top.
          const float a =
              std::atan2(static_cast<float>(y) + 0.5f - 50, static_cast<float>(x) + 0.5f - 100) *
              180 / 3.14159265f;
          // Degrees travelled from the start in the sweep's direction, wrapped into 0..360. fmod
          // keeps the sign of its input, hence the added 360 and second fmod. For a clockwise
          // sweep from the top, a pixel at 45 gives 45, inside a quarter turn; one at 180 gives
          // -90, then 270, which is outside.
          const float along =
              std::fmod(std::fmod(c.clockwise ? start - a : a - start, 360.0f) + 360, 360.0f);
          if (along < 360 * c.amount) ++inside;
        }
      // Counting centres only approximates the area along the slanted cuts, so 0.5% of the rect,
      // 100 pixels, is allowed.
      EXPECT_NEAR(area, static_cast<float>(inside), 200 * 100 * 0.005f);
    }
    for (const platform::UiVertex& v : list.vertices) {
      EXPECT_GE(v.position.x, 170 - 1e-3f);
      EXPECT_LE(v.position.x, 370 + 1e-3f);
    }
  }
  // The image is still radial from the last case; an empty fill must emit no triangles at all.
  image->fillAmount = 0;
  EXPECT_TRUE(Build().indices.empty());
}

TEST_F(UiDrawTest, MaskedGraphicsCarryTheMaskRectAsTheirClip) {
  platform::RectTransform* viewport = Rect("viewport", {0.5f, 0.5f}, {0, 0}, {200, 200});
  viewport->gameObject().AddComponent<platform::RectMask>();
  Colored("inside", kRed, {0, 0}, &viewport->gameObject());
  Colored("outside", kBlue, {300, 0});
  const UiDrawList list = Build();
  // Both images are plain colour and could share one command; the differing clip is what splits
  // them.
  ASSERT_EQ(list.commands.size(), 2u);
  // The viewport's 200 units are 100 pixels around (270, 480), so the clip starts at (220, 430).
  EXPECT_EQ(list.commands[0].clipX, 220);
  EXPECT_EQ(list.commands[0].clipY, 430);
  EXPECT_EQ(list.commands[0].clipWidth, 100);
  EXPECT_EQ(list.commands[0].clipHeight, 100);
  EXPECT_EQ(list.commands[1].clipWidth, 0);  // not clipped
}

}  // namespace
