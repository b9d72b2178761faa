#include "scenes/autoplay/advert_closer.h"

#include "platform/log/log.h"
#include "scenes/autoplay/player_view.h"
#include "services/advert_overlay.h"

namespace spindle::autoplay {

std::optional<glm::vec2> AdvertCloser::CloseTap(const PlayerView& view) {
  const AdvertOverlay* advert = view.advert();
  // A rewarded video is watched to its end, when it closes itself.
  if (!advert || view.videoShown()) return std::nullopt;
  const auto close = view.PressPoint(advert->buttonClose.get());
  if (!close) return std::nullopt;
  ++interstitials_;
  platform::Log::Info("autoplay: closes interstitial {}", interstitials_);
  return close;
}

}  // namespace spindle::autoplay
