/*
 * Tests the colour strip of the painting screen, and the conversion between byte and float
 * colours. The fixture builds a small scene with the strip hidden, and each strip test then shows
 * it and reads back which buttons are active, where they stand, what colour they offer and which
 * one is selected. Pressing a button or showing the strip must also set the painter's colour, so
 * the painter is checked together with the buttons.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/user_data.h"
#include "painting/color_extension.h"
#include "painting/color_paint_button_group.h"
#include "painting/decal_paint_button_group.h"
#include "painting/painter.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/assets_data_cache.h"
#include "support/engine_test.h"

namespace {

using platform::Color;
using spindle::ColorPaintButtonGroup;

// Six different colours, so a button that offers the wrong one, or the right one out of order, is
// noticed.
const std::vector<Color> kSix = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                 {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}};
// Differs from white, the frame of a selected button, so the two states can be told apart.
constexpr Color kIdle{0.5f, 0.4f, 0.3f, 1};

// A colour strip as a scene lays it out: `buttons` start buttons (the first half in row 1 at
// y 60, the second half in row 2 at y -60) in scroll content `contentWidth` wide, hidden
// under controls that the test shows; the player owns the starter palette.
class PaintPickersTest : public testing_support::EngineTest {
 protected:
  // Call once, before Show. The palettes are put in the cache before the user data is loaded, and
  // the controls are switched off before the picker is added, so its fields are all set by the
  // time it first becomes active.
  void Build(int buttons, float contentWidth, std::vector<Color> starter = kSix) {
    auto* cache = spindle::AssetsDataCache::Instance(*engine);
    cache->colorPalettes = {{"color_palette_0", "Starter", std::move(starter)},
                            {"color_palette_1", "More", {{0.2f, 0.2f, 0.2f, 1}}}};
    spindle::UserData::Load(*engine, false);
    platform::Scene& s = scene();
    auto* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    controls = s.CreateObject("Colour Controls", &canvas->transform());
    controls->SetActive(false);
    controls->AddComponent<platform::RectTransform>()->StretchToParent();
    painter = s.CreateObject("Painter")->AddComponent<spindle::Painter>();
    auto* contentObject = s.CreateObject("Content", &controls->transform());
    content = contentObject->AddComponent<platform::RectTransform>();
    content->Place({0.5f, 0.5f}, {0, 0}, {contentWidth, 300});
    picker = controls->AddComponent<ColorPaintButtonGroup>();
    picker->painter = painter;
    picker->content = content;
    picker->buttonDeselectedColor = kIdle;
    for (int i = 0; i < buttons; ++i) {
      auto* button = s.CreateObject("Button " + std::to_string(i), &contentObject->transform());
      button->AddComponent<platform::RectTransform>()->Place(
          {0, 0.5f}, {0, i < buttons / 2 ? 60.0f : -60.0f}, {120, 120});
      button->AddComponent<platform::Image>();
      button->AddComponent<platform::Button>();
      // Must be the button's first child: Payload reads the offered colour from child 0, while
      // Frame reads the image on the button itself.
      s.CreateObject("Swatch", &button->transform())->AddComponent<platform::Image>();
      picker->startColorButtons.emplace_back(button);
    }
  }

  void Show() {
    controls->SetActive(true);
    Frames(1);
  }
  // Tests each button's own active flag, not that of its parents, and keeps the order of
  // startColorButtons.
  std::vector<platform::GameObject*> Shown() const {
    std::vector<platform::GameObject*> shown;
    for (const auto& b : picker->startColorButtons)
      if (b->activeSelf()) shown.push_back(b.get());
    return shown;
  }
  static glm::vec2 At(const platform::GameObject* b) {
    return b->GetComponent<platform::RectTransform>()->anchoredPosition;
  }
  static Color Payload(const platform::GameObject* b) {
    return b->transform().GetChild(0)->gameObject().GetComponent<platform::Image>()->color;
  }
  static Color Frame(const platform::GameObject* b) {
    return b->GetComponent<platform::Image>()->color;
  }
  static platform::Button* ButtonOf(const platform::GameObject* b) {
    return b->GetComponent<platform::Button>();
  }

  // Null until Build has run.
  platform::GameObject* controls = nullptr;
  platform::RectTransform* content = nullptr;
  spindle::Painter* painter = nullptr;
  ColorPaintButtonGroup* picker = nullptr;
};

TEST_F(PaintPickersTest, SixColoursFillThreeColumnsOfTwoRows) {
  Build(8, 300);
  Show();
  const auto shown = Shown();
  ASSERT_EQ(shown.size(), 6u);
  // Columns lie 135 apart, 128 for a button and 7 for the gap. The first centre is at 18 + 64 =
  // 82, half of the 36 units of margin plus half a button. The list runs down each column before
  // moving right.
  const float xs[] = {82, 82, 217, 217, 352, 352};
  for (size_t k = 0; k < shown.size(); ++k) {
    EXPECT_EQ(At(shown[k]), glm::vec2(xs[k], k % 2 == 0 ? 60 : -60)) << "button " << k;
    EXPECT_EQ(Payload(shown[k]), kSix[k]);
  }
  // Three columns need 36 + 3 × 128 + 2 × 7 = 434 units: the content grows by what it lacks.
  EXPECT_EQ(content->sizeDelta, glm::vec2(134, 300));
  // Eight buttons for six colours: the surplus ones are switched off.
  EXPECT_FALSE(picker->startColorButtons[6]->activeSelf());
  // The first colour is selected and in the brush.
  EXPECT_EQ(picker->selectedButton(), ButtonOf(shown[0]));
  EXPECT_EQ(painter->color, kSix[0]);
}

TEST_F(PaintPickersTest, WideContentKeepsItsWidth) {
  Build(8, 600);
  Show();
  // Three columns need 434 units and 600 are there. The growth stops at 0 and does not become 434
  // - 600 = -166.
  EXPECT_EQ(content->sizeDelta, glm::vec2(0, 300));
}

TEST_F(PaintPickersTest, ColoursBeyondTheScenesButtonsGoOnCopiesOfTheFirst) {
  Build(4, 300);
  Show();
  picker->AddColorButton({0.1f, 0.2f, 0.3f, 1});  // an unlock while the strip is shown
  const auto& buttons = picker->startColorButtons;
  // Four buttons come from the scene, two copies are made for the fifth and sixth starter colours,
  // and one more for the unlock.
  ASSERT_EQ(buttons.size(), 7u);
  for (size_t k = 4; k < 7; ++k) {
    EXPECT_EQ(buttons[k]->transform().parent(), buttons[0]->transform().parent());
    EXPECT_TRUE(buttons[k]->activeSelf());
    // Button 0 is selected when the last copy is made, so its selected frame must not be carried
    // over to the copy.
    EXPECT_EQ(Frame(buttons[k].get()), kIdle) << "copy " << k;
  }
  // Index 4 is in column 4 / 2 = 2, at 82 + 2 × 135 = 352; index 6 is in column 3, at 487. Even
  // indices take the upper row.
  EXPECT_EQ(At(buttons[4].get()), glm::vec2(352, 60));
  EXPECT_EQ(At(buttons[6].get()), glm::vec2(487, 60));
  EXPECT_EQ(Payload(buttons[6].get()), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(Payload(buttons[5].get()), kSix[5]);

  // A copy selects like the scene's own buttons; the one before it is deselected.
  ButtonOf(buttons[5].get())->Press();
  EXPECT_EQ(painter->color, kSix[5]);
  EXPECT_EQ(Frame(buttons[5].get()), Color::White());
  EXPECT_EQ(Frame(buttons[0].get()), kIdle);
  // Pressing the selected button again keeps it selected; it does not toggle.
  ButtonOf(buttons[5].get())->Press();
  EXPECT_EQ(Frame(buttons[5].get()), Color::White());
}

TEST_F(PaintPickersTest, EveryShowingPutsTheSelectionBackIntoTheBrush) {
  Build(8, 300);
  Show();
  // Picks the third colour, so a showing that fell back to the first would be caught.
  ButtonOf(Shown()[2])->Press();
  controls->SetActive(false);
  painter->color = Color::White();  // the decal phase's tint
  Show();
  EXPECT_EQ(painter->color, kSix[2]);
}

TEST_F(PaintPickersTest, NoColoursLeavesTheFirstButtonHiddenAndSelected) {
  Build(4, 300, {});
  Show();
  EXPECT_TRUE(Shown().empty());
  // The selection is button 0 even though it is hidden, so selectedButton is not null with an
  // empty palette.
  EXPECT_EQ(picker->selectedButton(), ButtonOf(picker->startColorButtons[0].get()));
}

TEST(ColorExtensionTest, BytesAndFloats) {
  using spindle::Color4B;
  using spindle::ColorExtension;
  // Bytes are divided by 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
  EXPECT_EQ(ColorExtension::ToColor4F({255, 0, 51, 102}), (Color{1, 0, 0.2f, 0.4f}));
  struct Case {
    Color in;
    Color4B out;
  };
  // Truncated toward zero, then the low 8 bits: out-of-range channels wrap.
  for (const Case& c : {Case{{1, 0.5f, 0, 0.999f}, {255, 127, 0, 254}},
                        Case{{1.5f, -0.1f, 2, 1}, {126, 231, 254, 255}}})
    EXPECT_EQ(ColorExtension::ToColor4B(c.in), c.out);
}

}  // namespace
