#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Engine;
class ScreenshotRequests;

struct WindowOptions {
  int width = 540;  // window size in screen points (portrait by default)
  int height = 960;
  std::string title = "Spindle";
  bool vsync = true;
  // When > 0: stop after this many frames, saving the last one to screenshotPath (if set).
  int frames = 0;
  std::filesystem::path screenshotPath;
  // Screenshots asked for during the run, each saved from the next frame drawn (optional).
  ScreenshotRequests* screenshots = nullptr;
  // When set, each frame is as long as it says (a replay keeps the recorded lengths), and the
  // window's own touches and keys are not passed on.
  std::function<double()> frameSeconds = nullptr;
  // Called after each frame is drawn, before it is shown, with its pixels readable.
  std::function<void()> afterFrame = nullptr;
};

struct OffscreenOptions {
  int width = 540;  // the off-screen screen, in pixels
  int height = 960;
  int frames = 180;  // frames of 1/60 s to run
  // Where frame `frames` is saved as a PNG; empty saves nothing.
  std::filesystem::path screenshotPath;
  // Run until the game quits (Application::Quit) instead, with `frames` as a limit when > 0.
  bool untilQuit = false;
  // Screenshots asked for during the run, each saved from the next frame drawn (optional).
  ScreenshotRequests* screenshots = nullptr;
  // Sleep to 60 Hz instead of running as fast as possible: a sound device plays in real time,
  // and the game's sounds keep step with it only if the frames do too.
  bool realTime = false;
  // When set, each frame is as long as it says instead of 1/60 s.
  std::function<double()> frameSeconds = nullptr;
  // Called after each frame is drawn, with its pixels readable (Graphics::Capture).
  std::function<void()> afterFrame = nullptr;
  // When set, asked before each frame whether to draw it: a frame not drawn costs only the
  // game's own work (afterFrame is called all the same).
  std::function<bool()> drawFrame = nullptr;
};

// True when a window can be opened here (SDL's video starts on a real display driver).
bool DisplayAvailable();

// The sides a screen may have, in pixels: the largest a GL texture is sure to take.
inline constexpr int kSmallestScreenSide = 16;
inline constexpr int kLargestScreenSide = 16384;
inline constexpr bool ScreenSizeAllowed(int width, int height) {
  return width >= kSmallestScreenSide && height >= kSmallestScreenSide &&
         width <= kLargestScreenSide && height <= kLargestScreenSide;
}

// Reads "WxH" (as in --size 540x960) with sides ScreenSizeAllowed takes; nothing for anything
// else.
std::optional<std::pair<int, int>> ParseSize(const std::string& text);

// Opens the window with a GL 3.3 core context and runs frames until the game quits (the
// window closed, or Application::Quit). The mouse is touch 0, touches are touches with ids
// from 1, keys reach the Input, losing focus or minimising pauses the game. Frames follow
// vsync, or sleep to 60 Hz where there is none. Returns the process exit code.
int RunWindowed(Engine& engine, const WindowOptions& options);

// Runs `frames` frames of 1/60 s (or until the game quits) with no display (GL on EGL
// surfaceless; without it, the headless backend and no screenshot) and saves the last frame.
// Returns the exit code: 0, or 1 when a screenshot was asked for and could not be made.
int RunOffscreen(Engine& engine, const OffscreenOptions& options);

}  // namespace platform
