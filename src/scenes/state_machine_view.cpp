#include "scenes/state_machine_view.h"

#include <cmath>
#include <string>

#include "game/play_states.h"
#include "platform/engine.h"
#include "platform/ui/rect_transform.h"

namespace spindle {

std::vector<std::pair<GUIEventID, void (StateMachineView::*)(GUIEventParam)>>
StateMachineView::Handlers() const {
  return {{GUIEventID::StartLevel, &StateMachineView::OnStartLevel},
          {GUIEventID::EnterTurning, &StateMachineView::OnEnterTurning},
          {GUIEventID::ExitTurning, &StateMachineView::OnExitTurning},
          {GUIEventID::EnterColorPainting, &StateMachineView::OnEnterColorPainting},
          {GUIEventID::EnterDecalPainting, &StateMachineView::OnEnterDecalPainting},
          {GUIEventID::ExitDecalPainting, &StateMachineView::OnExitDecalPainting},
          {GUIEventID::StartEvaluating, &StateMachineView::OnStartEvaluating},
          {GUIEventID::LetTryAgain, &StateMachineView::OnLetTryAgain},
          {GUIEventID::CanRestartOrGoNext, &StateMachineView::OnCanRestartOrGoNext},
          {GUIEventID::UpdateMoney, &StateMachineView::OnUpdateMoney}};
}

// Awake, not Start: the driver starts the first level in its own Start, and that is told too.
void StateMachineView::Awake() {
  for (auto [id, handler] : Handlers())
    GUIEventDispatcher::Instance(engine()).RegisterEvent(id, GUICallback(this, handler));
}

void StateMachineView::OnDestroy() {
  for (auto [id, handler] : Handlers())
    GUIEventDispatcher::Instance(engine()).RemoveEvent(id, GUICallback(this, handler));
}

void StateMachineView::ShowOnly(platform::GameObject* panel) {
  for (platform::GameObject* each : {turnPanel.get(), paintPanel.get(), resultsPanel.get()})
    if (each) each->SetActive(each == panel);
}

void StateMachineView::Done() {
  if (driver) driver->CreateOrChangeToNextState();
}

void StateMachineView::Reset() {
  if (!driver) return;
  driver->ResetState();
  // The driver leaves the decals be; the button takes them off, down to the colours.
  if (painting && dynamic_cast<DecalPaintingState*>(driver->GetState())) painting->ResetState();
}

void StateMachineView::PickChisel(size_t index) {
  auto* turning = driver ? dynamic_cast<TurningState*>(driver->GetState()) : nullptr;
  if (!turning || index >= chiselTemplates.size() || !chiselTemplates[index]) return;
  turning->ReplaceChisel(*chiselTemplates[index]);
  // The templates are kept inactive; the copy in the player's hand works.
  if (platform::GameObject* chisel = turning->chisel()) chisel->SetActive(true);
}

void StateMachineView::PickColor(platform::Color color) {
  if (auto* state = driver ? dynamic_cast<ColorPaintingState*>(driver->GetState()) : nullptr)
    state->ChangePainterColor(color);
}

void StateMachineView::PickDecal(std::shared_ptr<platform::Texture2D> texture) {
  if (auto* state = driver ? dynamic_cast<DecalPaintingState*>(driver->GetState()) : nullptr)
    state->ChangeDecalTexture(std::move(texture));
}

void StateMachineView::OnStartLevel(GUIEventParam) {
  // The driver wipes the paint next; in the decal phase a wipe would bring the colours back.
  if (painting) painting->paintingMode = PaintingController::PaintingMode::Color;
  ShowOnly(nullptr);
  levelStartMoney_.reset();
  if (levelText && levels)
    levelText->text = "Level " + std::to_string(levels->playerData().levelIndex);
}

void StateMachineView::OnEnterTurning(GUIEventParam) {
  ShowOnly(turnPanel.get());
  PickChisel(0);
}

void StateMachineView::OnExitTurning(GUIEventParam) {
  ShowOnly(nullptr);
}

void StateMachineView::OnEnterColorPainting(GUIEventParam) {
  if (painting) {
    painting->SetEnabled(true);
    painting->paintingMode = PaintingController::PaintingMode::Color;
    if (painting->painter) painting->painter->SetTexture(colorBrush);
  }
  ShowOnly(paintPanel.get());
  paintPanel->transform().GetChild(0)->gameObject().SetActive(true);
  paintPanel->transform().GetChild(1)->gameObject().SetActive(false);
}

void StateMachineView::OnEnterDecalPainting(GUIEventParam) {
  // Keeps the colours under the decals: a reset of the decal phase goes back to them.
  if (painting) painting->ToDecalMode();
  ShowOnly(paintPanel.get());
  // A decal in the brush from the start: a tap before any pick stamps it, not a white blot.
  if (!decalTextures.empty()) PickDecal(decalTextures.front());
}

void StateMachineView::OnExitDecalPainting(GUIEventParam) {
  if (painting) painting->SetEnabled(false);  // hides the paint panel too
  ShowOnly(nullptr);
}

void StateMachineView::OnStartEvaluating(GUIEventParam param) {
  const float accuracy = std::holds_alternative<float>(param) ? std::get<float>(param) : 0.0f;
  ShowOnly(resultsPanel.get());
  if (accuracyText)
    accuracyText->text =
        "Accuracy " + std::to_string(static_cast<int>(std::lround(accuracy * 100))) + "%";
  // Nothing to press until the verdict is in.
  if (verdictText) verdictText->text = "...";
  if (rewardText) rewardText->text = "";
  if (goOnButton) goOnButton->gameObject().SetActive(false);
  if (replayButton) replayButton->gameObject().SetActive(false);
}

void StateMachineView::ShowVerdict(const std::string& verdict, const std::string& reward,
                                   const char* goOn, bool replay) {
  if (verdictText) verdictText->text = verdict;
  if (rewardText) rewardText->text = reward;
  if (goOnCaption) goOnCaption->text = goOn;
  if (goOnButton) {
    goOnButton->gameObject().SetActive(true);
    // Alone, it takes the middle; beside REPLAY, the left.
    if (auto* rect = goOnButton->gameObject().GetComponent<platform::RectTransform>())
      rect->anchoredPosition.x = replay ? -kButtonSpacing / 2 : 0;
  }
  if (replayButton) replayButton->gameObject().SetActive(replay);
}

void StateMachineView::OnLetTryAgain(GUIEventParam) {
  // Trying again is replaying: one button says it.
  ShowVerdict("Not quite", "", "TRY AGAIN", false);
}

void StateMachineView::OnCanRestartOrGoNext(GUIEventParam) {
  // What the pass paid: the money told now less the money told when the level began.
  const int32_t paid = money_ - levelStartMoney_.value_or(money_);
  ShowVerdict("Well turned!", "+$" + std::to_string(paid), "NEXT LEVEL", true);
}

void StateMachineView::OnUpdateMoney(GUIEventParam param) {
  if (!std::holds_alternative<int32_t>(param)) return;
  money_ = std::get<int32_t>(param);
  if (!levelStartMoney_) levelStartMoney_ = money_;
  if (moneyText) moneyText->text = "$" + std::to_string(money_);
}

}  // namespace spindle
