#pragma once

#include <filesystem>

namespace spindle {

struct RunOptions {
  bool headless = false;
  int frames = -1;  // -1: until the player quits (a window), 300 when headless
  std::filesystem::path dataDir;
  bool dumpPrefs = false;
};

// Runs the program as the options ask; returns the process exit code.
int Run(const RunOptions& options);

}  // namespace spindle
