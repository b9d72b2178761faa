#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine.h"
#include "support/temp_dir.h"

namespace testing_support {

// A headless engine on a fresh data folder, stepped by hand at 60 frames a second.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineTest() { StartEngine(); }

  // Starts a new engine on the same data folder, as a new run of the game would.
  void StartEngine() {
    engine.reset();
    platform::EngineSettings settings;
    settings.dataPath = dataDir.path();
    engine = std::make_unique<platform::Engine>(settings);
    engine->SetInputSource(&script);
  }

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine->Frame(seconds);
  }
  // Runs frames until `seconds` of real time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  platform::Scene& scene() { return engine->scene(); }

  TempDir dataDir;
  platform::ScriptedInput script;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace testing_support
