#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/audio/audio_test.h"
#include "platform/log/log.h"

namespace {

using platform::AudioSystem;
using platform::Log;

// The real mixer on SDL's dummy driver. It plays in real time, so these tests wait for state
// changes (with a generous limit), never for exact durations.
class MixerAudioTest : public audio_test::AudioTest {
 protected:
  MixerAudioTest() : AudioTest(AudioSystem::Backend::Mixer) {}

  // Steps frames until `done` holds or `limit` real seconds passed; true when it held.
  bool RunUntil(const std::function<bool()>& done, double limit = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limit);
    while (std::chrono::steady_clock::now() < end) {
      Frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Steps frames for about `seconds` of real time.
  void RunFor(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
};

TEST_F(MixerAudioTest, OpensTheDummyDriverNamedInTheEnvironment) {
  EXPECT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
  EXPECT_EQ(audio->driver(), "dummy");
}

TEST_F(MixerAudioTest, FallsBackToTheDummyDriverWhenTheDefaultOneFails) {
  audio.reset();  // one mixer per process
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  Log::ClearRecent();
  audio = std::make_unique<AudioSystem>(*engine, AudioSystem::Backend::Mixer);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(audio->backend(), AudioSystem::Backend::Mixer);
  EXPECT_EQ(audio->driver(), "dummy");
  EXPECT_TRUE(Log::Contains(Log::Level::Warning, "dummy audio driver"));
  auto* source = AddSource(audio_test::Tone(0.05));
  source->Play();
  EXPECT_TRUE(RunUntil([&] { return !source->isPlaying(); }));
}

TEST_F(MixerAudioTest, ASecondMixerRunsHeadlessWithAnError) {
  platform::Engine other(
      platform::EngineSettings{.dataPath = dataDir.path(), .preferenceFile = ""});
  Log::ClearRecent();
  AudioSystem second(other, AudioSystem::Backend::Mixer);
  EXPECT_EQ(second.backend(), AudioSystem::Backend::Headless);
  EXPECT_TRUE(Log::Contains(Log::Level::Error, "already open"));
  EXPECT_EQ(engine->audio(), audio.get());
  EXPECT_EQ(other.audio(), &second);
}

TEST_F(MixerAudioTest, NonLoopingClipsEndWhateverTheirFormat) {
  struct Case {
    const char* name;
    int channels;
    int frequency;
  };
  for (const Case& c : {Case{"mono 44.1 kHz", 1, 44100}, Case{"stereo 22.05 kHz", 2, 22050}}) {
    auto* source = AddSource(audio_test::Tone(0.05, c.channels, c.frequency));
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << c.name;
    EXPECT_TRUE(RunUntil([&] { return !source->isPlaying(); })) << c.name;
    EXPECT_EQ(audio->voiceCount(), 0u) << c.name;
  }
}

TEST_F(MixerAudioTest, LoopingAndPausedSourcesOutlastTheirClip) {
  auto shortClip = audio_test::Tone(0.03);
  auto* looping = AddSource(shortClip);
  looping->loop = true;
  looping->Play();
  // The device mixes in chunks of up to ~0.1 s on its own thread: a clip of a few chunks
  // cannot play out between Play and Pause, however busy the machine is.
  auto* paused = AddSource(audio_test::Tone(0.6));
  paused->Play();
  paused->Pause();
  RunFor(0.25);
  EXPECT_TRUE(looping->isPlaying());
  EXPECT_TRUE(paused->isPaused());
  paused->UnPause();
  EXPECT_TRUE(RunUntil([&] { return !paused->isPlaying(); }));
  EXPECT_TRUE(looping->isPlaying());
}

}  // namespace
