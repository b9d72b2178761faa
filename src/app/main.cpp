// spindle: the game. With a display it opens a window; without one the autoplay player plays
// a few levels off-screen and a screenshot of each stage is saved; --headless runs the game
// loop with no drawing at all; --autoplay lets the player bot play in any of these.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <limits>
#include <string>

#include "app/run_modes.h"
#include "platform/app/application.h"
#include "platform/app/stop_signals.h"
#include "platform/log/log.h"
#include "platform/window/game_loop.h"
#include "scenes/game_content.h"

namespace {

// A whole number from `low` to `high`, checked on the text so that a value out of range or
// too long for an int gets the same one-line answer.
CLI::Validator WholeNumber(long long low, long long high) {
  // Built here and captured by value, because the validator is called during parsing, long after
  // this function has returned.
  const std::string accepts =
      "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // By CLI11's convention an empty string accepts the value and any other text is the error shown.
  return CLI::Validator(
      [=](const std::string& text) {
        try {
          // stoll stops at the first character that is no digit, so 12abc gives 12 with used at 2
          // of 5 and is refused. Text without digits, or too long for a long long, makes it throw;
          // the empty catch then falls through to the same message.
          size_t used = 0;
          const long long value = std::stoll(text, &used);
          if (used == text.size() && value >= low && value <= high) return std::string();
        } catch (const std::exception&) {
        }
        return accepts + ", not " + text;
      },
      "", "WholeNumber");
}

// A number from `low` to `high` (not NaN, not an infinity), with the same kind of answer.
CLI::Validator NumberFrom(double low, double high) {
  const std::string accepts = fmt::format("expected a number from {} to {}", low, high);
  return CLI::Validator(
      [=](const std::string& text) {
        try {
          size_t used = 0;
          const double value = std::stod(text, &used);
          if (used == text.size() && value >= low && value <= high) return std::string();
        } catch (const std::exception&) {
        }
        return accepts + ", not " + text;
      },
      "", "NumberFrom");
}

}  // namespace

int main(int argc, char** argv) {
  // First of all: a stop requested while starting up is kept for the first frame.
  platform::StopSignals::Install();
  spindle::RunOptions options;
  options.dataDir = platform::Application::DefaultDataPath();
  options.assetsDir = spindle::DefaultAssetsDir();
  std::string size = "540x960";

  CLI::App cli{"Spindle: turn wood on a lathe until it matches the pattern."};
  cli.add_flag("--headless", options.headless,
               "Run the game loop without drawing, as fast as possible (and silent, unless "
               "SDL_AUDIODRIVER names a sound device: then at 60 frames a second)");
  cli.add_option("--frames", options.frames, "Frames to run before quitting (60 a second)")
      ->check(WholeNumber(0, std::numeric_limits<int>::max()));
  cli.add_option("--data-dir", options.dataDir, "Folder for progress and settings")
      ->capture_default_str();
  cli.add_flag("--dump-prefs", options.dumpPrefs, "Print the stored preferences and exit");
  cli.add_option("--size", size, "Window or off-screen size in pixels, WxH")
      ->capture_default_str()
      ->check([](const std::string& text) {
        return platform::ParseSize(text)
                   ? std::string()
                   : "expected WxH with each side from 16 to 16384 pixels, as 540x960";
      });
  cli.add_option("--screenshot", options.screenshot,
                 "Save the last frame (see --frames) as a PNG and quit");
  cli.add_option("--scene", options.scene, "The scene to show")
      ->capture_default_str()
      ->check(CLI::IsMember({"game", "demo"}));
  cli.add_option("--driver", options.driver,
                 "The level driver: flow, or state-machine (its own scene and progress file)")
      ->capture_default_str()
      ->check(CLI::IsMember({"flow", "state-machine"}));
  cli.add_option("--notch", options.notch,
                 "Pixels at the top of the screen taken by a (simulated) notch, at most a third "
                 "of the height")
      ->check(WholeNumber(0, 16384 / 3));
  cli.add_option("--assets-dir", options.assetsDir, "Folder of the content files")
      ->capture_default_str();
  cli.add_flag("--autoplay", options.autoplay,
               "Let the autoplay player play (see --levels), then quit");
  cli.add_option("--levels", options.levels, "Levels the autoplay player plays")
      ->capture_default_str()
      ->check(WholeNumber(1, 100000));
  cli.add_option("--pattern", options.pattern,
                 "Play one level on the target outline of an SVG drawing (practice: progress is "
                 "not stored)");
  cli.add_option("--seed", options.seed,
                 "Seed of the game's random draws, for runs that repeat exactly (the autoplay "
                 "player has a fixed one)");
  cli.add_option("--export", options.exportDir,
                 "Export every finished piece into this folder (OBJ with its texture, STL in "
                 "millimetres, the profile)");
#ifndef __EMSCRIPTEN__  // a page has no files to replay, nor a place for an animation
  cli.add_option("--replay", options.replay,
                 "Play back a level recorded in the data folder's replays (JSON lines), then quit; "
                 "prints the piece it reaches")
      ->check(CLI::ExistingFile);
  cli.add_option("--timelapse", options.timelapse,
                 "With --replay: render the carve off-screen into this animated GIF (six seconds "
                 "at 15 frames a second)")
      ->needs("--replay");
#endif
  cli.add_flag("--mute", options.mute,
               "Sound effects and music off for this run (the stored settings stay as they are)");
  cli.add_option("--settings", options.settingsFile,
                 "Settings of the online services' stand-ins (JSON; default: settings.json in "
                 "the data folder)")
      ->check(CLI::ExistingFile);
  cli.add_option("--remote-config", options.remoteConfig,
                 "A JSON file of remote settings that plays the remote configuration server");
  // The bounds the settings file has for the same values.
  cli.add_option("--ad-fill", options.adFillRate, "Share of advert loads that succeed, 0 to 1")
      ->check(NumberFrom(0, 1));
  cli.add_option("--ad-latency", options.adLatency, "Seconds an advert takes to load")
      ->check(NumberFrom(0, 3600));
  cli.add_option("--ad-start-delay", options.adStartDelay,
                 "Seconds the advert client takes to start")
      ->check(NumberFrom(0, 3600));
  cli.add_option("--analytics", options.analyticsStatus,
                 "The analytics dependency check's outcome: available, unavailable_missing, ...");
  cli.add_flag("--offline", options.offline, "Play as if the internet were not reachable");
  bool verbose = false;
  cli.add_flag("--verbose", verbose, "Print the engine's information lines, not only its warnings");
  // Usage errors exit with 2, as command-line tools do; --help is not one.
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  platform::Log::SetConsoleLevel(verbose ? platform::Log::Level::Info
                                         : platform::Log::Level::Warning);

  const auto [width, height] = *platform::ParseSize(size);
  if (options.notch > height / 3) {
    std::fprintf(stderr, "--notch: at most a third of the height (%d pixels at %dx%d), not %d\n",
                 height / 3, width, height, options.notch);
    return 2;
  }
  options.width = width;
  options.height = height;
  if (!options.screenshot.empty() && options.frames < 0) options.frames = 60;
  return spindle::Run(options);
}
