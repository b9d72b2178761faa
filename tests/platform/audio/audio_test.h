#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "support/engine_test.h"

namespace audio_test {

// A sine tone of `seconds`, as the game would make a click in code.
inline std::shared_ptr<platform::AudioClip> Tone(double seconds, int channels = 1,
                                                 int frequency = 44100) {
  const auto frames = static_cast<size_t>(std::lround(seconds * frequency));
  std::vector<float> samples(frames * static_cast<size_t>(channels));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(static_cast<float>(i / static_cast<size_t>(channels)) * 0.06f);
  return platform::AudioClip::FromSamples("tone", std::move(samples), channels, frequency);
}

// A headless engine with an audio system on the backend under test. The mixer runs on SDL's
// dummy driver, which needs no sound card and plays in real time.
class AudioTest : public testing_support::EngineTest {
 protected:
  explicit AudioTest(platform::AudioSystem::Backend backend) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = std::make_unique<platform::AudioSystem>(*engine, backend);
  }
  ~AudioTest() override { audio.reset(); }  // before the engine, as the app does

  platform::AudioSource* AddSource(std::shared_ptr<platform::AudioClip> clip,
                                   const std::string& name = "source") {
    auto* source = scene().CreateObject(name)->AddComponent<platform::AudioSource>();
    source->clip = std::move(clip);
    return source;
  }

  std::unique_ptr<platform::AudioSystem> audio;
};

}  // namespace audio_test
