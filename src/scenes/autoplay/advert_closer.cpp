#include "scenes/autoplay/advert_closer.h"

#include "platform/log/log.h"
#include "scenes/autoplay/player_view.h"
#include "services/advert_overlay.h"

namespace spindle::autoplay {

std::optional<glm::vec2> AdvertCloser::CloseTap(const PlayerView& view) {
  const AdvertOverlay* advert = view.advert();
  if (!advert) return std::nullopt;
  const auto close = view.PressPoint(advert->buttonClose.get());
  if (!close) return std::nullopt;
  // The title tells an interstitial from a video.
  if (advert->textTitle && advert->textTitle->text == "Advertisement") {
    ++interstitials_;
    platform::Log::Info("autoplay: closes interstitial {}", interstitials_);
  }
  return close;
}

}  // namespace spindle::autoplay
