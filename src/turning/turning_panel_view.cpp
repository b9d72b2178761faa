#include "turning/turning_panel_view.h"

#include "game/game_play_controller.h"
#include "platform/ui/canvas_group.h"
#include "presentation/button_effect.h"
#include "presentation/follow_lathe_point.h"
#include "presentation/grab_area.h"
#include "presentation/slide_in.h"
#include "presentation/ui_kit.h"
#include "shop/chisel_button_group.h"
#include "turning/first_cut_hint.h"
#include "turning/turning_controller.h"

namespace spindle {

namespace {

// The silhouette's colours as they show: the piece's dark fill, and the target's lighter fill
// inside its dark rim.
constexpr platform::Color kPieceColor{0.36f, 0.22f, 0.13f, 1};
constexpr platform::Color kTargetColor{0.55f, 0.4f, 0.23f, 1};
constexpr platform::Color kTargetRim{0.22f, 0.12f, 0.06f, 1};
// A chisel's button: the frame of one not in hand, its side, and the side of its icon while
// locked, clear of the badge.
constexpr platform::Color kChiselIdle{0.60f, 0.46f, 0.33f, 0.9f};
constexpr float kChiselButton = 160;
constexpr float kLockedIcon = 112;

platform::RectTransform* Follower(const ui::WidgetKit& kit, platform::Transform& parent,
                                  const std::string& name, glm::vec2 size,
                                  platform::Transform& target, glm::vec2 offset) {
  platform::RectTransform* rect = kit.Rect(parent, name, {{0, 0}, {0, 0}, size});
  auto* follow = rect->gameObject().AddComponent<FollowLathePoint>();
  follow->target = &target;
  follow->offset = offset;
  return rect;
}

// Under the silhouette: which colour is the player's piece and which the target.
void Legend(const ui::WidgetKit& kit, platform::Transform& parent,
            platform::Transform& silhouette) {
  platform::Transform& row =
      Follower(kit, parent, "Legend", {640, 60}, silhouette, {0, -1.5f})->transform();
  kit.Panel(row, "Piece Swatch", {{0.5f, 0.5f}, {-290, 0}, {44, 44}}, kPieceColor);
  kit.Label(row, "Piece", "YOUR PIECE", {{0.5f, 0.5f}, {-135, 0}, {250, 60}}, 38);
  platform::Image* rim =
      kit.Panel(row, "Target Swatch", {{0.5f, 0.5f}, {60, 0}, {44, 44}}, kTargetRim);
  kit.Panel(rim->transform(), "Fill", {{0.5f, 0.5f}, {0, 0}, {32, 32}}, kTargetColor);
  kit.Label(row, "Target", "TARGET", {{0.5f, 0.5f}, {175, 0}, {180, 60}}, 38);
}

// The first level's lesson: two lines under the wood beside the chisel's blade, and a finger
// showing the drag. Below the wood they keep clear of the silhouette and its legend, however
// far a notch pushes those down, and of the settings hanging from the top bar.
void Hint(const ui::WidgetKit& kit, platform::Transform& parent, TurningController& turning) {
  platform::GameObject* layer = kit.Layer(parent, "First Cut Hint");
  auto* group = layer->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  const glm::vec2 size{440, 110};
  platform::RectTransform* line =
      Follower(kit, layer->transform(), "Text", size, turning.woodShapeController->transform(),
               {-3.0f, -3.5f});
  platform::Text* text =
      kit.Label(line->transform(), "Line", "Drag up from below\nto carve the wood",
                {{0.5f, 0.5f}, {0, 0}, size}, 40);
  text->wrap = true;
  platform::Image* finger = kit.Panel(layer->transform(), "Finger", {{0, 0}, {0, 0}, {110, 110}},
                                      {0.3f, 0.18f, 0.09f, 0.45f});
  finger->raycastTarget = false;
  kit.Panel(finger->transform(), "Tip", {{0.5f, 0.5f}, {0, 0}, {80, 80}}, {1, 1, 1, 0.9f})
      ->raycastTarget = false;
  auto* hint = layer->AddComponent<FirstCutHint>();
  hint->turning = &turning;
  hint->group = group;
  hint->finger = finger->gameObject().GetComponent<platform::RectTransform>();
}

// A chisel's button: a frame (tinted by the chisel group), the chisel's icon as child 0 and its
// lock badge, a padlock on an orange disc, as child 1.
platform::Button* ChiselButton(const ui::WidgetKit& kit, platform::Transform& parent,
                               const std::shared_ptr<platform::Sprite>& icon, ui::Place place) {
  place.size = glm::vec2(kChiselButton);
  platform::Image* frame = kit.Panel(parent, "Chisel " + icon->name, place, kChiselIdle);
  auto* button = frame->gameObject().AddComponent<platform::Button>();
  button->targetGraphic = frame;
  frame->gameObject().AddComponent<ButtonEffect>();
  platform::Image* image =
      kit.Rect(frame->transform(), "Icon", {{0.5f, 0.5f}, {0, 0}, glm::vec2(kLockedIcon)})
          ->gameObject()
          .AddComponent<platform::Image>();
  image->sprite = icon;
  image->preserveAspect = true;
  image->raycastTarget = false;
  platform::Image* badge =
      kit.Panel(frame->transform(), "Lock", {{1, 1}, {-14, -14}, {64, 64}}, ui::kOrange);
  badge->raycastTarget = false;
  platform::Transform& lock = badge->transform();
  kit.Panel(lock, "Shackle", {{0.5f, 0.5f}, {0, 8}, {30, 34}}, ui::kCream)->raycastTarget = false;
  kit.Panel(lock, "Hole", {{0.5f, 0.5f}, {0, 10}, {14, 22}}, ui::kOrange)->raycastTarget = false;
  kit.Panel(lock, "Body", {{0.5f, 0.5f}, {0, -8}, {38, 28}}, ui::kCream)->raycastTarget = false;
  return button;
}

}  // namespace

TurningPanel BuildTurningPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                               GamePlayController& flow, TurningController& turning,
                               const std::vector<std::shared_ptr<platform::Sprite>>& chiselIcons) {
  TurningPanel panel;
  panel.root = kit.Layer(canvas, "Turn UI");
  platform::Transform& top = panel.root->transform();
  panel.reset = kit.Button(top, "Reset", "RESET", {{0, 0}, {190, 120}, {300, 130}}, ui::kWood);
  panel.done = kit.Button(top, "Done", "DONE", {{1, 0}, {-190, 120}, {300, 130}}, ui::kGreen);
  panel.done->onClick.AddListener(&flow, &GamePlayController::NextState);
  panel.reset->onClick.AddListener(&flow, &GamePlayController::ResetState);
  panel.undo = kit.Button(top, "Undo", "UNDO", {{0, 0}, {510, 120}, {300, 130}}, ui::kWood);
  panel.undo->onClick.AddListener(&turning, &TurningController::Undo);
  // Just above the buttons, whose tops are at 185.
  panel.grabArea = grab_area::Build(kit, top, 200);

  panel.chiselGroup = panel.root->AddComponent<ChiselButtonGroup>();
  panel.chiselGroup->turningController = &turning;
  panel.chiselGroup->buttonDeselectedColor = kChiselIdle;
  const size_t count = chiselIcons.size();
  for (size_t i = 0; i < count; ++i) {
    // The first chisel on top, stacked up from above done.
    const float y = 310.0f + (kChiselButton + 24) * static_cast<float>(count - 1 - i);
    platform::Button* button = ChiselButton(kit, top, chiselIcons[i], {{1, 0}, {-190, y}, {}});
    const int index = static_cast<int>(i);
    button->onClick.AddListener(
        [group = platform::Ref<ChiselButtonGroup>(panel.chiselGroup), index] {
          if (group) group->SelectChiselButton(index);
        });
    panel.chiselGroup->chiselButtons.emplace_back(button);
    panel.chisels.push_back(button);
  }
  // The controls slide up into place as the stage begins, the chisels from the right.
  panel.reset->gameObject().AddComponent<SlideIn>();
  panel.undo->gameObject().AddComponent<SlideIn>();
  panel.done->gameObject().AddComponent<SlideIn>();
  for (platform::Button* chisel : panel.chisels)
    chisel->gameObject().AddComponent<SlideIn>()->from = {340, 0};
  if (turning.projectionBuilder) Legend(kit, top, turning.projectionBuilder->transform());
  if (turning.woodShapeController) Hint(kit, top, turning);
  panel.root->SetActive(false);
  return panel;
}

}  // namespace spindle
