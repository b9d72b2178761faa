#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace spindle {

struct RunOptions {
  bool headless = false;
  int frames = -1;  // -1: until the player quits (a window), a default count otherwise
  std::filesystem::path dataDir;
  bool dumpPrefs = false;
  int width = 540;  // the window or off-screen size, in pixels
  int height = 960;
  std::filesystem::path screenshot;  // where frame `frames` is saved
  std::string scene = "game";        // which scene to show: game or demo
  // Which level driver runs the game: "flow" (the main one) or "state-machine".
  std::string driver = "flow";
  std::filesystem::path assetsDir;  // the content files
  int notch = 0;  // pixels at the top of the screen outside the safe area (a simulated notch)
  bool autoplay = false;  // the autoplay player plays `levels` levels, then the game quits
  int levels = 3;
  // Seeds the game's random draws (the evaluation's accuracy floor); none: a fresh seed each
  // run, or a fixed one for the autoplay player.
  std::optional<uint32_t> seed;
  bool mute = false;  // sound effects and music off for this run; the stored switches stay
  // An SVG drawing of a target: one level on it, as practice that leaves the stored progress
  // untouched. Empty: the built-in patterns, then the drawings in the data folder's "patterns".
  std::filesystem::path pattern;
  // Every evaluated piece is exported here as a model, a print and a profile.
  std::filesystem::path exportDir;
  // The online services' stand-ins: read from this settings file (empty: "settings.json" in
  // the data folder, when there is one), then changed by the options below that are given.
  std::filesystem::path settingsFile;
  std::optional<std::filesystem::path> remoteConfig;  // the file that plays the server
  std::optional<float> adFillRate, adLatency, adStartDelay;
  std::optional<std::string> analyticsStatus;  // "available", "unavailable_missing", ...
  bool offline = false;                        // the internet is not reachable
  // A recorded level to play back (its file in the data folder's "replays"); nothing is
  // recorded or stored then.
  std::filesystem::path replay;
  // With a replay: the carve rendered off-screen into this animated GIF.
  std::filesystem::path timelapse;
};

// Runs the program as the options ask; returns the process exit code.
int Run(const RunOptions& options);

}  // namespace spindle
