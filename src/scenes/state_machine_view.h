#pragma once

#include <memory>
#include <vector>

#include "game/gui_event_dispatcher.h"
#include "game/play_system.h"
#include "painting/painting_controller.h"
#include "platform/render/texture2d.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace spindle {

// The state-machine driver's interface: follows the driver on the GUI bus, shows the panel of
// the stage in force, and turns the player's taps into the driver's operations.
class StateMachineView : public platform::Component {
 public:
  platform::Ref<PlaySystem> driver;
  // The wood's paint: only listens to the finger while a paint phase is in force, so a drag of
  // the chisel leaves no stroke.
  platform::Ref<PaintingController> painting;
  std::shared_ptr<platform::Texture2D> colorBrush;  // the brush of colour strokes
  platform::Ref<platform::GameObject> turnPanel, paintPanel, resultsPanel;
  platform::Ref<platform::Text> moneyText, accuracyText, verdictText;
  platform::Ref<platform::Button>
      goOnButton;  // "Next level" after a pass, "Try again" after a fail
  platform::Ref<platform::Text> goOnCaption;
  std::vector<platform::Ref<platform::GameObject>> chiselTemplates;  // square, then round

  // What the buttons do.
  void Done();
  void Reset();
  void PickChisel(size_t index);
  void PickColor(platform::Color color);
  void PickDecal(std::shared_ptr<platform::Texture2D> texture);

  void VisitRefs(platform::RefVisitor& visit) override {
    visit(driver, painting, turnPanel, paintPanel, resultsPanel, moneyText, accuracyText,
          verdictText, goOnButton, goOnCaption);
    for (auto& chisel : chiselTemplates) visit(chisel);
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStartLevel(GUIEventParam);
  void OnEnterTurning(GUIEventParam);
  void OnExitTurning(GUIEventParam);
  void OnEnterColorPainting(GUIEventParam);
  void OnEnterDecalPainting(GUIEventParam);
  void OnExitDecalPainting(GUIEventParam);
  void OnStartEvaluating(GUIEventParam);
  void OnLetTryAgain(GUIEventParam);
  void OnCanRestartOrGoNext(GUIEventParam);
  void OnUpdateMoney(GUIEventParam);

  void ShowOnly(platform::GameObject* panel);
  std::vector<std::pair<GUIEventID, void (StateMachineView::*)(GUIEventParam)>> Handlers() const;
};

}  // namespace spindle
