#pragma once

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace spindle {

namespace ui {
class WidgetKit;
}

// Builds the top bar under `canvas`: the cash, the level and the shop button, moved down
// clear of a notch. Returns the shop button's object, which the level flow shows and hides.
platform::GameObject* BuildTopBar(const ui::WidgetKit& kit, platform::Transform& canvas);

}  // namespace spindle
