#pragma once

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

class RateView;
namespace ui {
class WidgetKit;
}

// Builds the panel that asks for a rating under `canvas`: hidden and transparent until
// shown, a shade over the screen, a card with the question, rate and later.
RateView* BuildRatePanel(const ui::WidgetKit& kit, platform::Transform& canvas);

}  // namespace spindle
