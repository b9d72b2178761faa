/*
 * Holds one advert's state and callbacks from Open until Close, while Advance runs a video's clock
 * and closes it once it has played through.
 */
#include "platform/services/ad_screen.h"

#include <utility>

namespace platform {

void AdScreen::Open(Kind kind, float videoSeconds, std::function<void()> earned,
                    std::function<void()> closed) {
  kind_ = kind;
  videoSeconds_ = kind == Kind::RewardedVideo ? videoSeconds : 0;
  watched_ = 0;
  earned_ = std::move(earned);
  closed_ = std::move(closed);
  (kind == Kind::Interstitial ? interstitialsShown_ : videosShown_) += 1;
}

void AdScreen::Close() {
  if (!isOpen()) return;
  kind_ = Kind::None;
  earned_ = nullptr;
  // The callback may open the next advert.
  if (auto closed = std::exchange(closed_, nullptr)) closed();
}

void AdScreen::Advance(float realSeconds) {
  if (kind_ != Kind::RewardedVideo) return;
  watched_ += realSeconds;
  if (watched_ < videoSeconds_) return;
  // The last step may overshoot: 29.9 of 30 seconds plus 0.2 reads as 30, not 30.1.
  watched_ = videoSeconds_;
  if (auto earned = std::exchange(earned_, nullptr)) earned();
  Close();
}

}  // namespace platform
