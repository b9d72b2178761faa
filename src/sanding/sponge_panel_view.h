#pragma once

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

class GamePlayController;
class Sponge;
class SpongeSizeView;
namespace ui {
class WidgetKit;
}

// The Sponge stage's controls, as built.
struct SpongePanel {
  platform::GameObject* root = nullptr;
  platform::Button* done = nullptr;
  platform::Slider* width = nullptr;  // the sponge's width, narrowest at 0
  SpongeSizeView* sizeView = nullptr;
};

// Builds the Sponge stage's controls under `canvas`, hidden: a hint, the width slider of
// `sponge` and done, which ends the stage.
SpongePanel BuildSpongePanel(const ui::WidgetKit& kit, platform::Transform& canvas,
                             GamePlayController& flow, Sponge& sponge);

}  // namespace spindle
