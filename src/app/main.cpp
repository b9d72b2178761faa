// spindle: the game. With a display it opens a window; --headless runs the game loop on the
// headless backends for a number of frames, as tests and servers do.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>

#include "app/run_modes.h"
#include "platform/app/application.h"

int main(int argc, char** argv) {
  spindle::RunOptions options;
  options.dataDir = platform::Application::DefaultDataPath();

  CLI::App cli{"Spindle: turn wood on a lathe until it matches the pattern."};
  cli.add_flag("--headless", options.headless,
               "Run without a window or sound, as fast as possible");
  cli.add_option("--frames", options.frames, "Frames to run before quitting (60 a second)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--data-dir", options.dataDir, "Folder for progress and settings")
      ->capture_default_str();
  cli.add_flag("--dump-prefs", options.dumpPrefs, "Print the stored preferences and exit");
  CLI11_PARSE(cli, argc, argv);

  return spindle::Run(options);
}
