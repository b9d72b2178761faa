#include "turning/turning_panel_view.h"

#include "game/game_play_controller.h"
#include "platform/ui/canvas_group.h"
#include "presentation/follow_lathe_point.h"
#include "presentation/slide_in.h"
#include "presentation/ui_kit.h"
#include "turning/chisel_button.h"
#include "turning/first_cut_hint.h"
#include "turning/turning_controller.h"

namespace spindle {

namespace {

// The silhouette's colours as they show: the piece's dark fill, and the target's lighter fill
// inside its dark rim.
constexpr platform::Color kPieceColor{0.36f, 0.22f, 0.13f, 1};
constexpr platform::Color kTargetColor{0.55f, 0.4f, 0.23f, 1};
constexpr platform::Color kTargetRim{0.22f, 0.12f, 0.06f, 1};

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

// The first level's lesson: a line over the wood, and a finger showing the drag.
void Hint(const ui::WidgetKit& kit, platform::Transform& parent, TurningController& turning) {
  platform::GameObject* layer = kit.Layer(parent, "First Cut Hint");
  auto* group = layer->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  platform::RectTransform* line = Follower(kit, layer->transform(), "Text", {1000, 72},
                                           turning.woodShapeController->transform(), {0, 3.2f});
  kit.Label(line->transform(), "Line", "Drag up from below to carve the wood",
            {{0.5f, 0.5f}, {0, 0}, {1000, 72}}, 52);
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

}  // namespace

TurningPanel BuildTurningPanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                               GamePlayController& flow, TurningController& turning,
                               const std::vector<std::string>& chiselNames) {
  TurningPanel panel;
  panel.root = kit.Layer(canvas, "Turn UI");
  platform::Transform& top = panel.root->transform();
  panel.reset = kit.Button(top, "Reset", "RESET", {{0, 0}, {190, 120}, {300, 130}}, ui::kWood);
  panel.done = kit.Button(top, "Done", "DONE", {{1, 0}, {-190, 120}, {300, 130}}, ui::kGreen);
  panel.done->onClick.AddListener(&flow, &GamePlayController::NextState);
  panel.reset->onClick.AddListener(&flow, &GamePlayController::ResetState);

  const size_t count = chiselNames.size();
  for (size_t i = 0; i < count; ++i) {
    // The first chisel on top, stacked up from above done.
    const float y = 330.0f + 150.0f * static_cast<float>(count - 1 - i);
    platform::Button* button = kit.Button(top, "Chisel " + chiselNames[i], chiselNames[i],
                                          {{1, 0}, {-170, y}, {280, 120}}, ui::kDark);
    auto* selector = button->gameObject().AddComponent<ChiselButton>();
    selector->turning = &turning;
    selector->index = static_cast<int>(i);
    selector->face = button->gameObject().GetComponent<platform::Image>();
    selector->selectedColor = ui::kOrange;
    selector->idleColor = ui::kDark;
    button->onClick.AddListener(selector, &ChiselButton::Clicked);
    panel.chisels.push_back(button);
  }
  // The controls slide up into place as the stage begins, the chisels from the right.
  panel.reset->gameObject().AddComponent<SlideIn>();
  panel.done->gameObject().AddComponent<SlideIn>();
  for (platform::Button* chisel : panel.chisels)
    chisel->gameObject().AddComponent<SlideIn>()->from = {340, 0};
  if (turning.projectionBuilder) Legend(kit, top, turning.projectionBuilder->transform());
  if (turning.woodShapeController) Hint(kit, top, turning);
  panel.root->SetActive(false);
  return panel;
}

}  // namespace spindle
