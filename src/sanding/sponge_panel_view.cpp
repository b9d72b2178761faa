#include "sanding/sponge_panel_view.h"

#include "game/game_play_controller.h"
#include "platform/ui/rect_transform.h"
#include "presentation/grab_area.h"
#include "presentation/ui_kit.h"
#include "sanding/sponge.h"
#include "sanding/sponge_controller.h"
#include "sanding/sponge_size_view.h"

namespace spindle {
namespace {

constexpr glm::vec2 kTrack{560, 36};
constexpr float kHandle = 92;

// A pill-shaped track, its filled part from the left end to the value, and a round handle;
// the finger takes it anywhere along the track.
platform::Slider* WidthSlider(const ui::WidgetKit& kit, platform::Transform& parent,
                              platform::Image*& fill) {
  // The corner radius is half the height, 36 / 2 = 18, so both ends are full half circles. Track
  // and fill share the sprite, which makes their outlines coincide.
  const auto pill =
      ui::RoundedSprite(static_cast<int>(kTrack.x), static_cast<int>(kTrack.y), kTrack.y / 2);
  platform::Image* track = kit.Panel(parent, "Width", {{0, 0}, {390, 130}, kTrack}, ui::kDark);
  track->sprite = pill;
  auto* slider = track->gameObject().AddComponent<platform::Slider>();
  // Cut rather than stretched, so that its rounded end keeps its shape at every value.
  fill = kit.Panel(track->transform(), "Fill", {}, ui::kOrange);
  fill->sprite = pill;
  fill->type = platform::Image::Type::Filled;
  fill->fillMethod = platform::Image::FillMethod::Horizontal;
  fill->fillOrigin = platform::Image::FillOrigin::Left;
  fill->fillAmount = 0;
  fill->gameObject().GetComponent<platform::RectTransform>()->StretchToParent();
  // The handle travels between the track's ends, its centre on the value.
  platform::GameObject* handleArea = kit.Layer(track->transform(), "Handle Area");
  platform::Image* handle = kit.Panel(handleArea->transform(), "Handle",
                                      {{0, 0.5f}, {0, 0}, {kHandle, kHandle}}, ui::kCream);
  // A radius of 46 on a 92 by 92 square gives a full circle.
  handle->sprite =
      ui::RoundedSprite(static_cast<int>(kHandle), static_cast<int>(kHandle), kHandle / 2);
  slider->handleRect = handle->gameObject().GetComponent<platform::RectTransform>();
  return slider;
}

}  // namespace

SpongePanel BuildSpongePanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                             GamePlayController& flow, SpongeController& stage, Sponge& sponge) {
  SpongePanel panel;
  panel.root = kit.Layer(canvas, "Sponge UI");
  platform::Transform& top = panel.root->transform();
  kit.Label(top, "Hint", "Rub the sponge along the piece", {{0.5f, 0}, {0, 420}, {960, 90}}, 52);
  kit.Label(top, "Width Caption", "SPONGE SIZE", {{0, 0}, {390, 215}, {580, 60}}, 40);
  platform::Image* fill = nullptr;
  panel.width = WidthSlider(kit, top, fill);
  panel.sizeView = panel.width->gameObject().AddComponent<SpongeSizeView>();
  panel.sizeView->slider = panel.width;
  panel.sizeView->fill = fill;
  panel.sizeView->sponge = &sponge;
  panel.width->onValueChanged.AddListener(
      [view = platform::Ref<SpongeSizeView>(panel.sizeView)](float) {
        if (view) view->OnSliderChanged();
      });
  panel.done = kit.Button(top, "Done", "DONE", {{1, 0}, {-190, 120}, {300, 130}}, ui::kGreen);
  panel.done->onClick.AddListener(&flow, &GamePlayController::NextState);
  panel.undo = kit.Button(top, "Undo", "UNDO", {{1, 0}, {-190, 265}, {300, 130}}, ui::kWood);
  panel.undo->onClick.AddListener(&stage, &SpongeController::Undo);
  // Just above undo, whose top is at 330.
  panel.grabArea = grab_area::Build(kit, top, 345);
  panel.root->SetActive(false);
  return panel;
}

}  // namespace spindle
