#pragma once

#include <filesystem>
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
  std::string scene = "demo";        // which scene to show: demo or game
};

// Runs the program as the options ask; returns the process exit code.
int Run(const RunOptions& options);

}  // namespace spindle
