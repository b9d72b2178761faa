#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/tween/tween.h"
#include "presentation/audio_data_pool.h"
#include "presentation/sfx_id.h"

namespace platform {
class Scene;
}  // namespace platform

namespace spindle {

// Plays the sound effects on a pool of sources and the music on its own source. One manager
// is registered per scene for the whole run (its own rule, not the singleton base): the first
// to be created, or the first active one that Instance finds; a later one destroys its own
// scene object.
//
// Effects take the first inactive source of the pool (the pool grows by a copy of
// audioSourcePrefab when every source is busy) and give it back once their clip's length has
// passed in game time. The enable flags only mute; the settings panel stores the player's
// choice and passes it in.
class AudioManager : public platform::Component {
 public:
  AudioManager() = default;
  AudioManager(const AudioManager&) = delete;  // one per run: never copied with its object

  // Scene data.
  std::shared_ptr<const AudioDataPool> audioClipTable;
  // A fixed source for effects the scene plays itself: muted, stopped, paused with the pool.
  platform::Ref<platform::AudioSource> oneShotSource;
  platform::Ref<platform::AudioSource> musicSource;
  // The template of the pool's sources (on a template object).
  platform::Ref<platform::AudioSource> audioSourcePrefab;
  int32_t preSpawnCount = 0;  // pool sources made up front, so early effects create nothing

  // The pool, in the order made; a source is free while its object is inactive. Only grows.
  std::vector<platform::Ref<platform::AudioSource>> audioSourcePool;

  // The registered manager of the current engine's scene; when none is, the first active
  // manager is registered and initialised. Null (with a warning) when the scene has none.
  static AudioManager* Instance(platform::Engine& engine);
  // Plays effect `key` on a pool source and returns that source; null when there is no
  // manager or no clip for `key` (logged as an error: the clip table must hold every effect
  // played). A looping effect keeps its source until the caller stops the effect and
  // deactivates the source's object.
  static platform::AudioSource* PlaySFX(platform::Engine& engine, SFXId key, bool loop);
  // Plays music `key` on the music source from its start, unless that music is playing already
  // and `forceReplay` is false.
  static void PlayBGM(platform::Engine& engine, BGMId key, bool forceReplay);

  void SetMusicEnabled(bool enabled);
  bool IsMusicEnabled() const { return isMusicEnabled; }
  void SetSoundEnabled(bool enabled);
  bool IsSoundEnabled() const { return isSoundEnabled; }
  void StopMusic();
  // Every pool source (busy or not), then the one-shot source.
  void StopEffect();
  void SetSoundPaused(bool paused);
  void SetMusicPaused(bool paused);
  // The music's volume to 0 (then, with `stop`, the music stops) or back to 1, over `duration`
  // game seconds with the default ease. FadeIn does not start the music. Null without a music
  // source.
  platform::Tween* FadeOut(float duration, bool stop);
  platform::Tween* FadeIn(float duration);

 protected:
  void Awake() override;

 private:
  static AudioManager* Registered(platform::Scene& scene);
  void Register();
  void Initialize();
  platform::AudioSource* Spawn();
  void Despawn(platform::AudioSource& source);
  platform::Routine AutoDespawn(platform::Ref<platform::AudioSource> source);
  platform::AudioSource* PlaySFX_Internal(SFXId key, bool loop);
  void PlayMusic(const std::shared_ptr<platform::AudioClip>& clip, bool forceReplay);
  platform::Tween* FadeTo(float volume, float duration, bool stop);

  std::map<SFXId, std::shared_ptr<platform::AudioClip>> soundDictionary;
  std::map<BGMId, std::shared_ptr<platform::AudioClip>> musicDictionary;
  bool isMusicEnabled = true;
  bool isSoundEnabled = true;
  bool registered_ = false;   // the scene's one manager; kept on the manager, not the process
  bool initialized_ = false;  // Initialize runs once
};

}  // namespace spindle
