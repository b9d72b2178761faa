#pragma once

#include <optional>

#include <glm/vec2.hpp>

namespace spindle::autoplay {

class PlayerView;

// Meets the full-screen adverts as a player does: when an interstitial is up, the next tap
// goes to its CLOSE; a rewarded video is left to play to its end. Counts the interstitials it
// closed.
class AdvertCloser {
 public:
  // Where to tap now: the close control of the interstitial on the screen; nothing when none
  // is up.
  std::optional<glm::vec2> CloseTap(const PlayerView& view);
  int interstitialsClosed() const { return interstitials_; }

 private:
  int interstitials_ = 0;
};

}  // namespace spindle::autoplay
