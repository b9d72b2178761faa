#include "painting/paint_panel_view.h"

#include <string>

#include "game/game_play_controller.h"
#include "painting/painter.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "presentation/ui_kit.h"

namespace spindle {
namespace {

// The pickers' look, in canvas units.
constexpr int kStartButtons = 8;  // four columns of two before copies are made
constexpr float kButtonSize = 120;
constexpr float kPayloadSize = 96;
constexpr float kRowOffset = 66;  // rows above and below the strip's middle
constexpr glm::vec2 kStripSize{1040, 300};
constexpr float kStripY = 370;  // the strip's middle above the bottom, clear of reset and done
constexpr platform::Color kFrameIdle{0.45f, 0.33f, 0.24f, 1};

// A scroll view of the picker's width, dark behind the buttons, and its content, which the
// strip widens as buttons are added (its height stays).
platform::RectTransform& Strip(const ui::WidgetKit& kit, platform::Transform& parent,
                               const std::string& name, PaintButtonStrip& strip) {
  platform::Image* view = kit.Panel(parent, name, {{0.5f, 0}, {0, kStripY}, kStripSize}, ui::kDark);
  // Corners of its own: the kit's small rounded square would stretch into an oval this wide.
  view->sprite =
      ui::RoundedSprite(static_cast<int>(kStripSize.x / 4), static_cast<int>(kStripSize.y / 4), 10);
  view->gameObject().AddComponent<platform::RectMask>();
  platform::RectTransform* content = kit.Rect(view->transform(), "Content", {});
  content->anchorMin = {0, 0.5f};
  content->anchorMax = {1, 0.5f};
  content->pivot = {0, 0.5f};
  content->anchoredPosition = {0, 0};
  content->sizeDelta = {0, kStripSize.y};
  auto* scroll = view->gameObject().AddComponent<platform::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = true;
  scroll->vertical = false;
  strip.content = content;
  strip.buttonDeselectedColor = kFrameIdle;
  return *content;
}

// The scene's buttons of a strip: the first half in row 1, the second half in row 2, each a
// frame with the payload image as child 0.
std::vector<platform::Ref<platform::GameObject>> StartButtons(const ui::WidgetKit& kit,
                                                              platform::RectTransform& content,
                                                              const PaintButtonStrip& strip,
                                                              bool decals) {
  std::vector<platform::Ref<platform::GameObject>> buttons;
  for (int i = 0; i < kStartButtons; ++i) {
    const int column = i % (kStartButtons / 2);
    const float x = strip.CellPosition(2 * column, 0, 0).x;
    const float y = i < kStartButtons / 2 ? kRowOffset : -kRowOffset;
    platform::Image* frame = kit.Panel(content.transform(), "Button " + std::to_string(i),
                                       {{0, 0.5f}, {x, y}, {kButtonSize, kButtonSize}}, kFrameIdle);
    auto* button = frame->gameObject().AddComponent<platform::Button>();
    button->targetGraphic = frame;
    platform::Image* payload;
    if (decals) {
      payload =
          kit.Rect(frame->transform(), "Decal", {{0.5f, 0.5f}, {0, 0}, glm::vec2(kPayloadSize)})
              ->gameObject()
              .AddComponent<platform::Image>();
      payload->preserveAspect = true;
    } else {
      payload =
          kit.Panel(frame->transform(), "Swatch", {{0.5f, 0.5f}, {0, 0}, glm::vec2(kPayloadSize)},
                    platform::Color::White());
    }
    payload->raycastTarget = false;
    buttons.emplace_back(&frame->gameObject());
  }
  return buttons;
}

// A phase's prompt stands left of the upright piece (as wide as a whole blank), level with its
// middle: above it, a notch would push the top bar down over it, and the piece fills the
// height between bar and strip. It wraps onto as many lines as its size needs.
platform::GameObject* Phase(const ui::WidgetKit& kit, platform::Transform& top, const char* name,
                            const char* hint) {
  platform::GameObject* phase = kit.Layer(top, name);
  kit.Label(phase->transform(), "Hint", hint, {{0, 0.5f}, {150, 60}, {270, 180}}, 44)->wrap = true;
  return phase;
}

}  // namespace

PaintPanel BuildPaintPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                           GamePlayController& flow, Painter& painter) {
  PaintPanel panel;
  panel.root = kit.Layer(canvas, "Paint UI");
  platform::Transform& top = panel.root->transform();

  panel.colorControls = Phase(kit, top, "Colour Controls", "Pick a colour and paint");
  panel.colorPicker = panel.colorControls->AddComponent<ColorPaintButtonGroup>();
  panel.colorPicker->painter = &painter;
  platform::RectTransform& colors =
      Strip(kit, panel.colorControls->transform(), "Colours", *panel.colorPicker);
  panel.colorPicker->startColorButtons = StartButtons(kit, colors, *panel.colorPicker, false);

  panel.decalControls = Phase(kit, top, "Decal Controls", "Tap to stamp a decal");
  panel.decalPicker = panel.decalControls->AddComponent<DecalPaintButtonGroup>();
  panel.decalPicker->painter = &painter;
  platform::RectTransform& decals =
      Strip(kit, panel.decalControls->transform(), "Decals", *panel.decalPicker);
  panel.decalPicker->startDecalButtons = StartButtons(kit, decals, *panel.decalPicker, true);
  panel.decalControls->SetActive(false);

  panel.reset = kit.Button(top, "Reset", "RESET", {{0, 0}, {190, 120}, {300, 130}}, ui::kWood);
  panel.reset->onClick.AddListener(&flow, &GamePlayController::ResetState);
  panel.done = kit.Button(top, "Done", "DONE", {{1, 0}, {-190, 120}, {300, 130}}, ui::kGreen);
  panel.done->onClick.AddListener(&flow, &GamePlayController::NextState);
  panel.root->SetActive(false);
  return panel;
}

}  // namespace spindle
