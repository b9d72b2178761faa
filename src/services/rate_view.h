#pragma once

#include <string>

#include "game/action.h"
#include "platform/scene/component.h"
#include "platform/services/service_settings.h"
#include "platform/ui/canvas_group.h"

namespace spindle {

// The panel that asks the player to rate the game. Its object is inactive, with alpha 0,
// until the first Show.
class RateView : public platform::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  platform::Ref<platform::CanvasGroup> canvasGroup;
  // Runs each time the panel has finished closing; kept after running.
  Action OnClose;
  // The game's page in the store, opened by the yes answer.
  std::string storePageUrl = platform::kDefaultStorePage;

  void Show();
  void Close();
  void ButtonYesClicked();
  void ButtonNoClicked();

  void VisitRefs(platform::RefVisitor& visit) override { visit(canvasGroup); }
};

}  // namespace spindle
