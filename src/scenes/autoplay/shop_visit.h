#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/input.h"
#include "scenes/autoplay/player_view.h"

namespace spindle::autoplay {

// What a visit to the shop unlocked: a wood by a video, or a palette or pack for cash.
struct Unlock {
  std::string id;
  bool skin = false;
  int price = 0;  // 0: by a video
};

// One visit to the shop between levels, by taps: the shop button; on the woods page, the
// video of the first locked wood, once a run, watched to its end; then the cheapest palette
// or pack the money shown pays for, looked up on both sale pages (palettes and packs in turn
// when the prices are equal); then the close control.
class ShopVisit {
 public:
  enum class Progress { Going, Done };

  // Whether a visit is worth it now: a wood is still to be had by video this run, or the
  // money shown pays for the cheapest item seen for sale last time (or nothing was seen yet).
  bool Worthwhile(const PlayerView& view) const;
  void Begin();
  // The next step's taps. `onUnlock` hears of each unlock as the shop shows it done, `onPage`
  // of each page ("woods", "colours", "decals") once it shows, before it is touched.
  Progress Step(const PlayerView& view, platform::ScriptedInput& script,
                const std::function<void(const Unlock&)>& onUnlock,
                const std::function<void(const std::string&)>& onPage);

  int spent() const { return spent_; }  // in cash, over the run

 private:
  enum class Leg { Open, Wood, Video, Reward, Colours, Decals, Buy, Bought, Close, Done };
  struct Offer {
    int tab = 0;   // 1 colours, 2 decals
    int cell = 0;  // on that page
    int price = 0;
  };

  void Go(Leg leg);
  void Tap(platform::ScriptedInput& script, glm::vec2 at);
  void LookAtPage(const PlayerView& view, int tab);

  Leg leg_ = Leg::Done;
  int legFrames_ = 0;
  bool woodDone_ = false;  // a wood came by video this run, or none was left
  int videoCell_ = -1;     // the wood whose video is playing
  bool videoSeen_ = false;
  bool looked_ = false;        // the sale pages have been seen this run
  std::vector<Offer> offers_;  // what they offered for cash, at the last look
  std::optional<Offer> best_;  // the cheapest offer the money pays for
  int spent_ = 0;
  int bought_[3] = {};  // purchases this run, by page
};

}  // namespace spindle::autoplay
