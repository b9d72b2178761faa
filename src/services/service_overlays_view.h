#pragma once

namespace platform {
class Transform;
}  // namespace platform

namespace spindle {

class AdvertOverlay;
class ToastView;
namespace ui {
class WidgetKit;
}

struct ServiceOverlays {
  AdvertOverlay* advert = nullptr;
  ToastView* toast = nullptr;
};

// Builds, under `canvas` (best a canvas over every other), the full-screen advert (a shade
// that keeps touches off everything beneath, a card with the advert, a progress bar for
// videos, and CLOSE at the top right) and the toast chip above it.
ServiceOverlays BuildServiceOverlays(const ui::WidgetKit& kit, platform::Transform& canvas);

}  // namespace spindle
