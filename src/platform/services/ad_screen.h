#pragma once

#include <functional>

namespace platform {

// The full-screen advert that the local advert client shows, as the player sees it. The
// client opens it and runs the video's clock; a view in the game draws it and forwards its
// close control. Behaviour lives here so headless runs and tests close it as a player would.
class AdScreen {
 public:
  enum class Kind { None, Interstitial, RewardedVideo };

  Kind kind() const { return kind_; }
  bool isOpen() const { return kind_ != Kind::None; }
  // The rewarded video's length and how much of it has played.
  float videoSeconds() const { return videoSeconds_; }
  float watchedSeconds() const { return watched_; }
  // Adverts shown so far, by kind (for views and the autoplay player's account).
  int interstitialsShown() const { return interstitialsShown_; }
  int videosShown() const { return videosShown_; }

  // The close control. A video closed before its end earns nothing.
  void Close();

  // The client's side. `earned` runs when a video has played to its end, just before it
  // closes itself; `closed` when the advert leaves the screen.
  void Open(Kind kind, float videoSeconds, std::function<void()> earned,
            std::function<void()> closed);
  void Advance(float realSeconds);

 private:
  Kind kind_ = Kind::None;
  float videoSeconds_ = 0;
  float watched_ = 0;
  int interstitialsShown_ = 0;
  int videosShown_ = 0;
  std::function<void()> earned_;
  std::function<void()> closed_;
};

}  // namespace platform
