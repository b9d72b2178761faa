#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace platform {
class RectTransform;
class Transform;
}  // namespace platform

namespace spindle {

class GamePlayController;
class Sponge;
class SpongeController;
class SpongeSizeView;
namespace ui {
class WidgetKit;
}

// The Sponge stage's controls, as built.
struct SpongePanel {
  platform::GameObject* root = nullptr;
  platform::Button* done = nullptr;
  platform::Button* undo = nullptr;  // takes back the last rub
  platform::Slider* width = nullptr;  // the sponge's width, narrowest at 0
  SpongeSizeView* sizeView = nullptr;
  platform::RectTransform* grabArea = nullptr;  // where the sponge is kept: above undo
};

// Builds the Sponge stage's controls under `canvas`, hidden: a hint, the width slider of
// `sponge`, undo above done, which ends the stage.
SpongePanel BuildSpongePanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                             GamePlayController& flow, SpongeController& stage, Sponge& sponge);

}  // namespace spindle
