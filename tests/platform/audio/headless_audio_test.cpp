/*
 * Checks when a source on the headless backend plays, pauses, restarts and ends. A test sets up a
 * source, calls Play, steps the engine with Seconds or Frames and then reads the source's state.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio_test.h"

namespace {

using platform::AudioSystem;

// Headless play follows the engine clock exactly, so durations can be checked frame by frame.
class HeadlessAudioTest : public audio_test::AudioTest {
 protected:
  HeadlessAudioTest() : AudioTest(AudioSystem::Backend::Headless) {}
  std::shared_ptr<platform::AudioClip> halfSecond = audio_test::Tone(0.5);
};

TEST_F(HeadlessAudioTest, NonLoopingSourceStopsOnceItsClipHasPlayedOut) {
  auto* source = AddSource(halfSecond);
  source->Play();
  // The 0.5 s clip is checked at 0.45 s and again at 0.55 s, so both checks keep 0.05 s clear of
  // the end itself.
  Seconds(0.45);
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(HeadlessAudioTest, LoopingSourceNeverEnds) {
  auto* source = AddSource(halfSecond);
  source->loop = true;
  source->Play();
  Seconds(5);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(HeadlessAudioTest, PausedClipDoesNotAdvance) {
  auto* source = AddSource(halfSecond);
  source->Play();
  Seconds(0.3);
  source->Pause();
  Seconds(2);
  EXPECT_TRUE(source->isPaused());
  source->UnPause();
  Seconds(0.15);  // 0.45 s of the clip played
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.1);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudioTest, PlayAgainStartsTheClipFromItsBeginning) {
  auto* source = AddSource(halfSecond);
  source->Play();
  Seconds(0.4);
  // Restarting at 0.4 s moves the end to 0.9 s after the first Play; the checks at 0.7 s and 0.95
  // s lie on either side of it.
  source->Play();
  Seconds(0.3);  // 0.7 s after the first Play
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.25);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudioTest, MutedSourceStillEndsOnTime) {
  auto* source = AddSource(halfSecond);
  source->mute = true;
  source->Play();
  Seconds(0.55);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudioTest, SoundRunsOnRealTimeWhileGameTimeIsFrozen) {
  // With a time scale of 0, a source that counted game time would never reach its end.
  engine->time().SetTimeScale(0);
  auto* source = AddSource(halfSecond);
  source->Play();
  Seconds(0.55);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(HeadlessAudioTest, EmptyClipEndsAtTheNextFrame) {
  auto* source = AddSource(audio_test::Tone(0));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Frames(1);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
