/*
 * Drives the sound manager through its static play calls and its switches, with clips of 0.1, 1
 * and 2 seconds so that each expected moment can be worked out. Build sets up a manager, the tests
 * start sounds, and Seconds or Frames moves the engine's clock on before the state is read again.
 * An active source object means the pool has lent it out, an inactive one that it is free. Most
 * checks rest on that flag, on the pool's size and on which pointer a play call returns.
 */
#include "presentation/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_test.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"

namespace {

using spindle::AudioManager;
using spindle::BGMId;
using spindle::SFXId;

// A manager as a scene holds it: two pool sources made up front, a one-shot source, a music
// source, and a clip table of tones of known lengths; sound on the headless backend, so that
// every source keeps the engine's clock.
class AudioManagerTest : public audio_test::AudioTest {
 protected:
  // The default initialisers of the members declared below run before this body, so the clips and
  // the table already exist when the lists are filled. Button and Win are the effect ids given a
  // clip here.
  AudioManagerTest() : AudioTest(platform::AudioSystem::Backend::Headless) {
    table->soundData = {{SFXId::Button, click}, {SFXId::Win, win}};
    table->musicData = {{BGMId::BGM, music}};
  }

  // Makes a manager whose fields are set while its object is inactive; activating it at the end
  // lets it initialise from them. Each call makes another manager sharing the fixture's one table,
  // so a test that alters the table's entries does so before calling.
  AudioManager* Build(int preSpawn = 2) {
    platform::GameObject* object = scene().CreateObject("AudioManager");
    object->SetActive(false);  // configured first, as a loaded scene is
    auto* manager = object->AddComponent<AudioManager>();
    manager->audioClipTable = table;
    manager->preSpawnCount = preSpawn;
    manager->audioSourcePrefab =
        scene().CreateTemplate("AudioSource")->AddComponent<platform::AudioSource>();
    manager->oneShotSource = scene()
                                 .CreateObject("OneShot", &object->transform())
                                 ->AddComponent<platform::AudioSource>();
    // Gives the one-shot source something to play when the pause test calls Play on it directly.
    manager->oneShotSource->clip = win;
    manager->musicSource =
        scene().CreateObject("Music", &object->transform())->AddComponent<platform::AudioSource>();
    object->SetActive(true);
    return manager;
  }

  // Tells whether the pool has lent the source out. This differs from isPlaying: a stopped source
  // can still be active.
  static bool Active(const platform::AudioSource* source) {
    return source->gameObject().activeSelf();
  }

  std::shared_ptr<platform::AudioClip> click = audio_test::Tone(0.1);
  std::shared_ptr<platform::AudioClip> win = audio_test::Tone(1.0);
  std::shared_ptr<platform::AudioClip> music = audio_test::Tone(2.0);
  std::shared_ptr<spindle::AudioDataPool> table = std::make_shared<spindle::AudioDataPool>();
};

// No time passes between the three calls, so the first two sources are still taken when the third
// effect asks. The pool then grows from 2 to 3 and the new source is parented to the manager's
// object.
TEST_F(AudioManagerTest, ThirdOverlappingClickGrowsThePoolAndPlaysAtOnce) {
  AudioManager* manager = Build(2);
  ASSERT_EQ(manager->audioSourcePool.size(), 2u);
  EXPECT_FALSE(Active(manager->audioSourcePool[0].get()));  // made inactive: free

  platform::AudioSource* first = AudioManager::PlaySFX(*engine, SFXId::Button, false);
  platform::AudioSource* second = AudioManager::PlaySFX(*engine, SFXId::Button, false);
  platform::AudioSource* third = AudioManager::PlaySFX(*engine, SFXId::Button, false);
  EXPECT_EQ(first, manager->audioSourcePool[0].get());
  EXPECT_EQ(second, manager->audioSourcePool[1].get());
  ASSERT_EQ(manager->audioSourcePool.size(), 3u);
  EXPECT_EQ(third, manager->audioSourcePool[2].get());
  EXPECT_EQ(&third->transform().parent()->gameObject(), &manager->gameObject());
  EXPECT_TRUE(third->isPlaying());
  EXPECT_EQ(third->clip, click);
}

TEST_F(AudioManagerTest, SourceIsReturnedOnceItsClipHasPlayedOutAndServesTheNextEffect) {
  AudioManager* manager = Build(2);
  platform::AudioSource* source = AudioManager::PlaySFX(*engine, SFXId::Button, false);
  // The click lasts 0.1 s: at 0.08 s its source is still lent out, and at 0.08 + 0.05 = 0.13 s it
  // has gone back.
  Seconds(0.08);
  EXPECT_TRUE(Active(source));
  Seconds(0.05);
  EXPECT_FALSE(Active(source));
  EXPECT_EQ(AudioManager::PlaySFX(*engine, SFXId::Win, false), source);
  EXPECT_EQ(manager->audioSourcePool.size(), 2u);
}

// The return follows the clip's length, not the playing state. The 1 s clip is stopped at once,
// yet its source is still taken at 0.5 s and becomes free by 1.05 s.
TEST_F(AudioManagerTest, StoppingAnEffectEarlyKeepsItsSourceUntilTheClipsLength) {
  Build(1);
  platform::AudioSource* source = AudioManager::PlaySFX(*engine, SFXId::Win, false);
  AudioManager::Instance(*engine)->StopEffect();
  Seconds(0.5);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(Active(source));
  Seconds(0.55);
  EXPECT_FALSE(Active(source));
}

TEST_F(AudioManagerTest, LoopingEffectKeepsItsSourceUntilTheCallerLetsItGo) {
  AudioManager* manager = Build(1);
  platform::AudioSource* loop = AudioManager::PlaySFX(*engine, SFXId::Button, true);
  // Ten lengths of the 0.1 s click, so a source returned on the clip's length would have gone back
  // by now.
  Seconds(1);
  EXPECT_TRUE(loop->isPlaying());
  // The sole source is held by the loop, so this effect makes the pool grow to two.
  EXPECT_NE(AudioManager::PlaySFX(*engine, SFXId::Button, false), loop);
  loop->Stop();
  loop->gameObject().SetActive(false);
  // Long enough for the second click to end as well. Both sources are then free, and the loop's
  // old one is chosen without growing the pool.
  Seconds(0.2);
  EXPECT_EQ(AudioManager::PlaySFX(*engine, SFXId::Button, false), loop);
  EXPECT_EQ(manager->audioSourcePool.size(), 2u);
}

TEST_F(AudioManagerTest, MuteReachesEverySourceIncludingOnesMadeLater) {
  AudioManager* manager = Build(2);
  manager->SetSoundEnabled(false);
  EXPECT_FALSE(manager->IsSoundEnabled());
  for (const auto& source : manager->audioSourcePool) EXPECT_TRUE(source->mute);
  EXPECT_TRUE(manager->oneShotSource->mute);
  // Effects and music have separate switches, so turning sound off leaves the music source alone.
  EXPECT_FALSE(manager->musicSource->mute);

  // The two sources made up front serve the first two calls; the third makes a new source while
  // sound is off, which has to take over the mute.
  for (int i = 0; i < 3; ++i) AudioManager::PlaySFX(*engine, SFXId::Button, false);
  ASSERT_EQ(manager->audioSourcePool.size(), 3u);
  EXPECT_TRUE(manager->audioSourcePool[2]->mute);
  Frames(1);
  EXPECT_EQ(audio->OutputVolume(*manager->audioSourcePool[2]), 0.0f);

  // The same setting again changes nothing, not even a source unmuted by hand.
  manager->audioSourcePool[0]->mute = false;
  manager->SetSoundEnabled(false);
  EXPECT_FALSE(manager->audioSourcePool[0]->mute);

  manager->SetSoundEnabled(true);
  for (const auto& source : manager->audioSourcePool) EXPECT_FALSE(source->mute);
  manager->SetMusicEnabled(false);
  EXPECT_TRUE(manager->musicSource->mute);
  EXPECT_FALSE(manager->IsMusicEnabled());
}

// The music source does not loop here, so the moment it ends shows whether the second call
// restarted it. The first half looks at 1.5 + 0.6 = 2.1 s, just past the 2 s clip. The second half
// looks at 2.1 s, when a restarted clip still plays, and at 3.6 s, when it has ended.
TEST_F(AudioManagerTest, MusicGoesOnUnlessARestartIsForced) {
  AudioManager* manager = Build();
  AudioManager::PlayBGM(*engine, BGMId::BGM, false);
  Seconds(1.5);
  AudioManager::PlayBGM(*engine, BGMId::BGM, false);  // not restarted: it ends at 2 s
  Seconds(0.6);
  EXPECT_FALSE(manager->musicSource->isPlaying());

  AudioManager::PlayBGM(*engine, BGMId::BGM, false);
  Seconds(1.5);
  AudioManager::PlayBGM(*engine, BGMId::BGM, true);  // from its start again: it ends at 3.5 s
  Seconds(0.6);
  EXPECT_TRUE(manager->musicSource->isPlaying());
  Seconds(1.5);
  EXPECT_FALSE(manager->musicSource->isPlaying());
}

TEST_F(AudioManagerTest, PausedEffectsWaitForTheResume) {
  AudioManager* manager = Build(2);
  platform::AudioSource* effect = AudioManager::PlaySFX(*engine, SFXId::Win, false);
  manager->oneShotSource->Play();
  manager->SetSoundPaused(true);
  Seconds(0.5);
  EXPECT_TRUE(effect->isPaused());
  EXPECT_TRUE(manager->oneShotSource->isPaused());
  manager->SetSoundPaused(false);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_TRUE(manager->oneShotSource->isPlaying());
}

TEST_F(AudioManagerTest, FadeOutLowersTheMusicToSilenceAndMayStopIt) {
  AudioManager* manager = Build();
  // Looping rules out the clip's own end as the reason the music stops.
  manager->musicSource->loop = true;
  AudioManager::PlayBGM(*engine, BGMId::BGM, false);
  ASSERT_NE(manager->FadeOut(0.5f, true), nullptr);
  Seconds(0.25);
  EXPECT_GT(manager->musicSource->volume, 0.0f);
  EXPECT_LT(manager->musicSource->volume, 1.0f);
  // Brings the time to 0.6 s, past the 0.5 s fade, so the volume must be exactly 0 and the
  // requested stop done.
  Seconds(0.35);
  EXPECT_EQ(manager->musicSource->volume, 0.0f);
  EXPECT_FALSE(manager->musicSource->isPlaying());
  manager->FadeIn(0.5f);
  Seconds(0.6);
  EXPECT_EQ(manager->musicSource->volume, 1.0f);
  EXPECT_FALSE(manager->musicSource->isPlaying());  // a fade never starts the music
}

TEST_F(AudioManagerTest, DuplicateKeyKeepsTheFirstClipAndWarns) {
  // The second Button entry has a different clip from the first, so the clip that plays shows
  // which entry was kept.
  table->soundData.push_back({SFXId::Button, win});
  platform::Log::ClearRecent();
  Build();
  EXPECT_EQ(AudioManager::PlaySFX(*engine, SFXId::Button, false)->clip, click);
  EXPECT_TRUE(platform::Log::Contains(platform::Log::Level::Warning, "SFX Id duplicate: Button"));
}

// Neither id is in the table. The call returns null, and the pool's one source stays inactive and
// free for the next effect.
TEST_F(AudioManagerTest, EffectWithoutAClipIsAnErrorThatTakesNoSource) {
  AudioManager* manager = Build(1);
  platform::Log::ClearRecent();
  for (SFXId missing : {SFXId::Unlocked, SFXId::None})
    EXPECT_EQ(AudioManager::PlaySFX(*engine, missing, false), nullptr);
  EXPECT_TRUE(platform::Log::Contains(platform::Log::Level::Error, "No clip for SFX Id Unlocked"));
  EXPECT_FALSE(Active(manager->audioSourcePool[0].get()));
}

TEST_F(AudioManagerTest, OneManagerPerSceneALaterOneRemovesItself) {
  AudioManager* first = Build(2);
  AudioManager* second = Build(2);
  EXPECT_TRUE(second->gameObject().destroyRequested());
  EXPECT_EQ(AudioManager::Instance(*engine), first);
  EXPECT_TRUE(first->gameObject().dontDestroyOnLoad);
  // Lets a frame pass after the second manager's destroy request; the first must still be the
  // registered instance afterwards.
  Frames(1);
  EXPECT_EQ(AudioManager::Instance(*engine), first);
  EXPECT_EQ(first->audioSourcePool.size(), 2u);  // initialised once
}

}  // namespace
