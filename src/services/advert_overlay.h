#pragma once

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace spindle {

// Draws the full-screen advert of the local advert client while it is open: an interstitial,
// or a rewarded video with the time left before its reward; its close control ends the
// advert (a video closed early earns nothing). It only shows what the platform's AdScreen
// holds and forwards the close.
class AdvertOverlay : public platform::Component {
 public:
  // The titles it shows, which tell a player what kind of advert is up.
  static constexpr const char* kInterstitialTitle = "Advertisement";
  static constexpr const char* kVideoTitle = "Rewarded video";

  // Scene data (BuildAdvertOverlay wires all of them).
  platform::Ref<platform::GameObject> content;  // shown while an advert is open
  platform::Ref<platform::Text> textTitle;
  platform::Ref<platform::Text> textBody;
  platform::Ref<platform::Image> imageProgress;  // the video's progress (hidden otherwise)
  platform::Ref<platform::Text> textTime;        // "Reward in 4 s"
  platform::Ref<platform::Button> buttonClose;

  // Bound to buttonClose.
  void ButtonCloseClicked();

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Refresh();
};

}  // namespace spindle
