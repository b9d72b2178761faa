#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/input/input.h"
#include "scenes/autoplay/autoplay_player.h"

namespace platform {
class Engine;
class ScreenshotRequests;
}  // namespace platform

namespace spindle {

// The autoplay player as the program runs it: it plays `levels` levels, prints one line per
// level as the results show, asks for a screenshot of each stage when `screenshots` is given
// (saved into `shotFolder`), and once done asks the application to quit, as a player
// closing the game would.
class AutoplayRun : public platform::InputSource {
 public:
  AutoplayRun(platform::Engine& engine, const GameScene& game, int levels,
              platform::ScreenshotRequests* screenshots = nullptr,
              std::filesystem::path shotFolder = {});

  void Pump(platform::Input& input) override;
  // A frame limit that no honest run of `levels` levels reaches.
  static int FrameLimit(int levels);

  // After the engine has quit: prints the summary (and the screenshots' paths) and returns the
  // exit code: 0 when every level was played, 1 otherwise.
  int Finish();

 private:
  platform::Engine& engine_;
  autoplay::AutoplayPlayer player_;
  int levels_;
  platform::ScreenshotRequests* screenshots_;
  std::filesystem::path shotFolder_;
};

}  // namespace spindle
