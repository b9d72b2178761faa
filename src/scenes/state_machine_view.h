#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/gui_event_dispatcher.h"
#include "game/level_manager.h"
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
  platform::Ref<LevelManager> levels;  // the level the title names
  // The wood's paint: only listens to the finger while a paint phase is in force, so a drag of
  // the chisel leaves no stroke.
  platform::Ref<PaintingController> painting;
  std::shared_ptr<platform::Texture2D> colorBrush;                  // the brush of colour strokes
  std::vector<std::shared_ptr<platform::Texture2D>> decalTextures;  // as the decal row offers
  platform::Ref<platform::GameObject> turnPanel, paintPanel, resultsPanel;
  platform::Ref<platform::Text> levelText, moneyText, accuracyText, verdictText, rewardText;
  platform::Ref<platform::Button>
      goOnButton;  // "NEXT LEVEL" after a pass, "TRY AGAIN" after a fail
  platform::Ref<platform::Text> goOnCaption;
  platform::Ref<platform::Button> replayButton;  // after a pass: the same level once more
  std::vector<platform::Ref<platform::GameObject>> chiselTemplates;  // square, then round

  // Canvas units between the centres of the results' two buttons.
  static constexpr float kButtonSpacing = 380;

  // What the buttons do.
  void Done();
  void Reset();
  void PickChisel(size_t index);
  void PickColor(platform::Color color);
  void PickDecal(std::shared_ptr<platform::Texture2D> texture);

  void VisitRefs(platform::RefVisitor& visit) override {
    visit(driver, levels, painting, turnPanel, paintPanel, resultsPanel, levelText, moneyText,
          accuracyText, verdictText, rewardText, goOnButton, goOnCaption, replayButton);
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
  void ShowVerdict(const std::string& verdict, const std::string& reward, const char* goOn,
                   bool replay);

  int32_t money_ = 0;                       // as last told
  std::optional<int32_t> levelStartMoney_;  // as told when the level began
  std::vector<std::pair<GUIEventID, void (StateMachineView::*)(GUIEventParam)>> Handlers() const;
};

}  // namespace spindle
