/*
 * Mirrors the state of the engine's AdScreen into the scene by polling: Start and each LateUpdate
 * run Refresh, and no advert state is kept here. The close button only tells the screen to close;
 * the content is hidden by the next Refresh that finds the screen no longer open.
 */
#include "services/advert_overlay.h"

#include <cmath>
#include <string>

#include "platform/engine.h"

namespace spindle {

void AdvertOverlay::ButtonCloseClicked() {
  engine().services().adScreen().Close();
}

void AdvertOverlay::Start() {
  Refresh();
}

void AdvertOverlay::LateUpdate() {
  Refresh();
}

void AdvertOverlay::Refresh() {
  const platform::AdScreen& screen = engine().services().adScreen();
  const bool open = screen.isOpen();
  // Switches the object only when its state differs, as this runs every frame.
  if (content && content->activeSelf() != open) content->SetActive(open);
  if (!open) return;
  const bool video = screen.kind() == platform::AdScreen::Kind::RewardedVideo;
  if (textTitle) textTitle->text = video ? kVideoTitle : kInterstitialTitle;
  if (textBody)
    textBody->text = video ? "Watch to the end for your reward" : "Fine tools for fine turning";
  if (imageProgress) {
    // The bar and its track belong to videos only.
    platform::Transform* track = imageProgress->transform().parent();
    (track ? track->gameObject() : imageProgress->gameObject()).SetActive(video);
    // A video length of zero gives an empty bar instead of a division by zero.
    imageProgress->fillAmount =
        video && screen.videoSeconds() > 0 ? screen.watchedSeconds() / screen.videoSeconds() : 0;
  }
  if (textTime) {
    textTime->gameObject().SetActive(video);
    // Rounds up, so 3.8 seconds left reads 4 and 0 appears only once nothing is left.
    const int left = static_cast<int>(
        std::ceil(std::max(0.0f, screen.videoSeconds() - screen.watchedSeconds())));
    textTime->text = "Reward in " + std::to_string(left) + " s";
  }
}

}  // namespace spindle
