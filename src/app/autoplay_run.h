#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/input/input.h"
#include "scenes/autoplay/level_bot.h"
#include "scenes/game_scene.h"
#include "scenes/state_machine_scene.h"

namespace platform {
class Engine;
class ScreenshotRequests;
}  // namespace platform

namespace spindle {

// The autoplay player as the program runs it: it plays `levels` levels, prints one line per
// level as the results show, asks for a screenshot of each stage when `screenshots` is given
// (saved into `shotFolder`), and once done asks the application to quit, as a player
// closing the game would. One player for each level driver's scene.
class AutoplayRun : public platform::InputSource {
 public:
  AutoplayRun(platform::Engine& engine, const GameScene& game, int levels,
              platform::ScreenshotRequests* screenshots = nullptr,
              std::filesystem::path shotFolder = {});
  AutoplayRun(platform::Engine& engine, const StateMachineScene& scene, int levels,
              platform::ScreenshotRequests* screenshots = nullptr,
              std::filesystem::path shotFolder = {});

  void Pump(platform::Input& input) override;
  // A frame limit that no honest run of `levels` levels reaches.
  static int FrameLimit(int levels);

  // After the engine has quit: prints the summary (and the screenshots' paths) and returns the
  // exit code: 0 when every level was played, 1 otherwise.
  int Finish();

 private:
  AutoplayRun(platform::Engine& engine, int levels, platform::ScreenshotRequests* screenshots,
              std::filesystem::path shotFolder);
  autoplay::AutoplayOptions Options(void (*print)(const autoplay::LevelResult&));

  platform::Engine& engine_;
  std::unique_ptr<autoplay::LevelBot> player_;
  int levels_;
  platform::ScreenshotRequests* screenshots_;
  std::filesystem::path shotFolder_;
  // The stored progress the summary ends with: "now level 3 with money 174".
  std::function<std::string()> standing_;
};

}  // namespace spindle
