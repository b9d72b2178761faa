/*
 * Runs the same audio source tests on the headless backend and on the mixer. Each test adds
 * sources to a scene, drives them through calls, fields or changes to their objects, and compares
 * the state of the source with what the audio system reports: its voice count and output volume.
 * Some effects are immediate and others need a frame, so the places where Frames is called, or
 * left out, are part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/audio_test.h"
#include "platform/log/log.h"

namespace {

using platform::AudioSource;
using platform::AudioSystem;
using platform::GameObject;
using platform::Log;
using State = platform::AudioSource::State;

// What a source does, the same on both backends. Clips are long enough that the mixer,
// which plays in real time, never finishes one during a test.
class AudioSourceTest : public audio_test::AudioTest,
                        public ::testing::WithParamInterface<AudioSystem::Backend> {
 protected:
  // The log is shared between tests, so it is emptied here; a warning left by an earlier test
  // would otherwise satisfy a check in this one.
  AudioSourceTest() : AudioTest(GetParam()) { Log::ClearRecent(); }
  std::shared_ptr<platform::AudioClip> longClip = audio_test::Tone(10.0);
};

// If a backend were replaced by the other, the remaining tests could pass without having run on
// the one they are named for.
TEST_P(AudioSourceTest, RunsOnTheBackendAskedFor) {
  EXPECT_EQ(audio->backend(), GetParam());
}

TEST_P(AudioSourceTest, PauseAndUnPauseOnlyActOnTheStateTheyLeave) {
  AudioSource* source = AddSource(longClip);
  struct Step {
    const char* action;
    std::function<void()> act;
    State state;
  };
  // All steps act on one source, and each starts from the state the one before left, so their
  // order matters.
  const Step steps[] = {
      {"Pause while stopped", [&] { source->Pause(); }, State::Stopped},
      {"UnPause while stopped", [&] { source->UnPause(); }, State::Stopped},
      {"Play", [&] { source->Play(); }, State::Playing},
      {"UnPause while playing", [&] { source->UnPause(); }, State::Playing},
      {"Pause", [&] { source->Pause(); }, State::Paused},
      {"Pause again", [&] { source->Pause(); }, State::Paused},
      {"UnPause", [&] { source->UnPause(); }, State::Playing},
      {"Pause, then Play restarts", [&] { source->Pause(), source->Play(); }, State::Playing},
      {"Stop", [&] { source->Stop(); }, State::Stopped},
      {"Stop again", [&] { source->Stop(); }, State::Stopped},
      {"Pause, Stop", [&] { source->Play(), source->Pause(), source->Stop(); }, State::Stopped},
  };
  for (const Step& step : steps) {
    step.act();
    // Gives a late report of a stopped voice time to arrive before the state is read.
    Frames(2);
    EXPECT_EQ(source->state(), step.state) << step.action;
    EXPECT_EQ(source->isPlaying(), step.state == State::Playing) << step.action;
    EXPECT_EQ(source->isPaused(), step.state == State::Paused) << step.action;
    // A paused source keeps its voice; only a stopped one gives it up.
    EXPECT_EQ(audio->voiceCount(), step.state == State::Stopped ? 0u : 1u) << step.action;
  }
}

TEST_P(AudioSourceTest, MuteAndVolumeReachTheBackendAndASilentSourceKeepsPlaying) {
  AudioSource* mutedFromStart = AddSource(longClip);
  mutedFromStart->mute = true;
  mutedFromStart->Play();
  // No frame has run since Play, so mute and volume set beforehand must hold from the very start.
  EXPECT_EQ(audio->OutputVolume(*mutedFromStart), 0.0f);

  AudioSource* source = AddSource(longClip);
  source->volume = 0.5f;
  source->Play();
  EXPECT_FLOAT_EQ(audio->OutputVolume(*source), 0.5f);
  struct Change {
    bool mute;
    float volume;
    float heard;
  };
  // Changes made while playing are applied at the start of the next frame.
  for (const Change& c :
       {Change{true, 0.5f, 0.0f}, Change{false, 0.25f, 0.25f}, Change{false, 0.0f, 0.0f},
        Change{false, 3.0f, 1.0f}, Change{true, 1.0f, 0.0f}}) {
    source->mute = c.mute;
    source->volume = c.volume;
    Frames(1);
    // Volume is capped at 1, so 3 is heard as 1, and mute wins over any volume.
    EXPECT_FLOAT_EQ(audio->OutputVolume(*source), c.heard) << c.mute << " " << c.volume;
    EXPECT_TRUE(source->isPlaying()) << c.mute << " " << c.volume;
  }
  Frames(5);
  EXPECT_TRUE(mutedFromStart->isPlaying());
  EXPECT_TRUE(source->isPlaying());
}

TEST_P(AudioSourceTest, SourceStopsWhenItsObjectOrComponentGoesAway) {
  struct Case {
    const char* name;
    // Receives the parent too, since one case switches off the parent, and the destroying cases
    // reach the scene through it.
    std::function<void(AudioSource&, GameObject& parent)> turnOff;
  };
  const Case cases[] = {
      {"object deactivated", [](AudioSource& s, GameObject&) { s.gameObject().SetActive(false); }},
      {"parent deactivated", [](AudioSource&, GameObject& parent) { parent.SetActive(false); }},
      {"component disabled", [](AudioSource& s, GameObject&) { s.SetEnabled(false); }},
      {"object destroyed",
       [](AudioSource& s, GameObject& parent) { parent.scene().Destroy(&s.gameObject()); }},
      {"component destroyed",
       [](AudioSource& s, GameObject& parent) { parent.scene().Destroy(&s); }},
  };
  for (const Case& c : cases) {
    GameObject* parent = scene().CreateObject("parent");
    GameObject* child = scene().CreateObject("child", &parent->transform());
    auto* source = child->AddComponent<AudioSource>();
    source->clip = longClip;
    // A looping clip does not end by itself, so a voice count of 0 below can only come from
    // turnOff.
    source->loop = true;
    source->Play();
    // A count of exactly 1 also shows that the previous case left no voice behind.
    ASSERT_EQ(audio->voiceCount(), 1u) << c.name;
    c.turnOff(*source, *parent);
    Frames(1);  // destruction takes effect at the end of the frame
    EXPECT_EQ(audio->voiceCount(), 0u) << c.name;
    // Clears away what is left of this case, the child included, and the frame after it completes
    // the destruction before the next case.
    scene().Destroy(parent);
    Frames(1);
  }
}

TEST_P(AudioSourceTest, InactiveSourceRefusesToPlayWithAWarning) {
  AudioSource* source = AddSource(longClip, "sleeper");
  source->gameObject().SetActive(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // The warning must contain the name of the object, so that the source can be found.
  EXPECT_TRUE(Log::Contains(Log::Level::Warning, "sleeper"));
}

TEST_P(AudioSourceTest, PlayOnAwakePlaysEachTimeTheSourceIsEnabled) {
  GameObject* object = scene().CreateObject("music");
  // Switched off before the source is added, so that clip and playOnAwake are set before the
  // source is first enabled.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = longClip;
  source->playOnAwake = true;
  EXPECT_FALSE(source->isPlaying());
  // The second round shows that playing starts on every enabling and not just the first. No frame
  // runs in between, so both changes take effect within SetActive.
  for (int round = 0; round < 2; ++round) {
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying()) << round;
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying()) << round;
  }
}

TEST_P(AudioSourceTest, CopyOfAPlayingSourceKeepsItsSettingsButIsStopped) {
  AudioSource* original = AddSource(longClip);
  original->loop = true;
  original->mute = true;
  original->volume = 0.25f;
  original->Play();
  // Copies the source while it is playing: the copy shares the clip and takes over the settings,
  // but gets no voice.
  AudioSource* copy = scene().Instantiate(*original);
  EXPECT_EQ(copy->clip, longClip);
  EXPECT_TRUE(copy->loop);
  EXPECT_TRUE(copy->mute);
  EXPECT_FLOAT_EQ(copy->volume, 0.25f);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_TRUE(original->isPlaying());
  copy->Stop();  // must not reach the original's voice
  EXPECT_TRUE(original->isPlaying());
  EXPECT_EQ(audio->voiceCount(), 1u);
}

TEST_P(AudioSourceTest, ManySourcesPlayAtOnce) {
  std::vector<AudioSource*> sources;
  // Forty voices must sound together, with none dropped to make room for another.
  for (int i = 0; i < 40; ++i) {
    sources.push_back(AddSource(longClip));
    sources.back()->Play();
  }
  Frames(2);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  for (AudioSource* s : sources) s->Stop();
  // Checked without running a frame: Stop gives up the voice at once, even if the backend reports
  // its end later.
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_P(AudioSourceTest, AStoppedVoiceNeverEndsTheVoiceThatFollowsIt) {
  // Stopping reports the voice's end later (on the mixer, from its audio thread); that
  // report must not stop whatever plays next.
  AudioSource* first = AddSource(longClip);
  AudioSource* second = AddSource(longClip);
  first->Play();
  // From here second starts while the end of first's old voice may still be unreported, and then
  // first starts again. A report matched to the wrong voice would stop one of the two.
  first->Stop();
  second->Play();
  first->Play();
  Frames(3);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
}

TEST_P(AudioSourceTest, SourcesStopWhenTheAudioSystemGoesAway) {
  AudioSource* source = AddSource(longClip, "orphan");
  source->Play();
  // Destroys the audio system while the engine and the source live on, so the source must not keep
  // using it.
  audio.reset();
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Log::Contains(Log::Level::Warning, "no audio system"));
  // The scene must still get through a frame with a source but no audio system.
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    Backends, AudioSourceTest,
    ::testing::Values(AudioSystem::Backend::Headless, AudioSystem::Backend::Mixer),
    [](const auto& tested) {
      return std::string(tested.param == AudioSystem::Backend::Headless ? "Headless" : "Mixer");
    });

}  // namespace
