/*
 * Routes static play requests to one registered manager, which plays effects on pooled sources and
 * music on a separate one. Awake or Instance registers the manager, and registering builds the
 * clip maps and the first pool sources. An effect then gets its source from Spawn, and AutoDespawn
 * hands it back after the clip's length. The active flag of a source's object is the only record
 * of whether it is free, so code that switches these objects on or off also claims or frees them.
 */
#include "presentation/audio_manager.h"

#include "platform/engine.h"
#include "platform/log/log.h"

namespace spindle {

// A manager whose object is marked for destruction is passed over, so it cannot keep a successor
// from registering.
AudioManager* AudioManager::Registered(platform::Scene& scene) {
  for (platform::GameObject* root : scene.roots())
    for (AudioManager* manager : root->GetComponentsInChildren<AudioManager>(true))
      if (manager->registered_ && !manager->gameObject().destroyRequested()) return manager;
  return nullptr;
}

AudioManager* AudioManager::Instance(platform::Engine& engine) {
  platform::Scene& scene = engine.scene();
  if (AudioManager* manager = Registered(scene)) return manager;
  AudioManager* found = scene.FindObjectOfType<AudioManager>();
  if (!found) {
    platform::Log::Warning("No AudioManager in the scene: the game stays silent");
    return nullptr;
  }
  found->Register();
  return found;
}

// Three cases: no manager is registered, so this one takes the place; another holds it, so this
// object goes; or Instance registered this one before its Awake ran, and nothing is left to do.
void AudioManager::Awake() {
  AudioManager* registered = Registered(engine().scene());
  if (!registered) {
    Register();
  } else if (registered != this) {
    engine().scene().Destroy(&gameObject());
  }
}

void AudioManager::Register() {
  registered_ = true;
  gameObject().dontDestroyOnLoad = true;
  Initialize();
}

void AudioManager::Initialize() {
  // A second run would add another preSpawnCount sources to the pool.
  if (initialized_) return;
  initialized_ = true;
  // The maps are copies made once: entries added to the table later are not seen. Without a table
  // both stay empty, and requests end in the "No clip" errors.
  if (audioClipTable) {
    soundDictionary = audioClipTable->GetSoundDictionary();
    musicDictionary = audioClipTable->GetMusicDictionary();
  }
  if (preSpawnCount > 0 && !audioSourcePrefab) {
    platform::Log::Error("AudioManager '{}' has no source template for its pool", name());
    return;
  }
  for (int32_t i = 0; i < preSpawnCount; ++i) {
    platform::AudioSource* source = engine().scene().Instantiate(*audioSourcePrefab, &transform());
    // An inactive object marks the source as free for Spawn.
    source->gameObject().SetActive(false);
    audioSourcePool.emplace_back(source);
  }
}

// Takes the first free source in pool order, and activating it is what claims it. With three
// sources of which only the second is inactive, the second is returned; with all three busy, a
// fourth is made and kept in the pool. Sources that no longer exist are skipped.
platform::AudioSource* AudioManager::Spawn() {
  for (const auto& ref : audioSourcePool)
    if (platform::AudioSource* source = ref.get(); source && !source->gameObject().activeSelf()) {
      source->gameObject().SetActive(true);
      return source;
    }
  if (!audioSourcePrefab) {
    platform::Log::Error("AudioManager '{}' has no source template for its pool", name());
    return nullptr;
  }
  platform::AudioSource* source = engine().scene().Instantiate(*audioSourcePrefab, &transform());
  audioSourcePool.emplace_back(source);
  // SetSoundEnabled mutes the sources that exist when it is called; one made while sound is off
  // has missed that call.
  if (!isSoundEnabled) source->mute = true;
  return source;
}

void AudioManager::Despawn(platform::AudioSource& source) {
  source.gameObject().SetActive(false);
}

// Takes a Ref because the source may be destroyed during the wait, hence the second check after
// it. A missing source or clip gives a wait of 0.
platform::Routine AudioManager::AutoDespawn(platform::Ref<platform::AudioSource> source) {
  // The clip's whole length, whatever happens to the effect meanwhile.
  const double length = source && source->clip ? source->clip->length() : 0.0;
  co_await platform::WaitForSeconds{static_cast<float>(length)};
  if (source) Despawn(*source);
}

platform::AudioSource* AudioManager::PlaySFX(platform::Engine& engine, SFXId key, bool loop) {
  AudioManager* manager = Instance(engine);
  return manager ? manager->PlaySFX_Internal(key, loop) : nullptr;
}

platform::AudioSource* AudioManager::PlaySFX_Internal(SFXId key, bool loop) {
  auto it = soundDictionary.find(key);
  // A key can be present with a null clip, when its WAV file failed to load; that counts as no
  // clip too.
  if (it == soundDictionary.end() || !it->second) {
    platform::Log::Error("No clip for SFX Id {}", ToString(key));
    return nullptr;
  }
  platform::AudioSource* source = Spawn();
  if (!source) return nullptr;
  // Must be set before AutoDespawn starts, which takes its wait from source->clip.
  source->clip = it->second;
  source->loop = loop;
  source->Play();
  if (!loop) StartRoutine(AutoDespawn(source));
  return source;
}

void AudioManager::PlayBGM(platform::Engine& engine, BGMId key, bool forceReplay) {
  AudioManager* manager = Instance(engine);
  if (!manager) return;
  auto it = manager->musicDictionary.find(key);
  if (it == manager->musicDictionary.end() || !it->second) {
    platform::Log::Error("No clip for BGM Id {}", ToString(key));
    return;
  }
  manager->PlayMusic(it->second, forceReplay);
}

void AudioManager::PlayMusic(const std::shared_ptr<platform::AudioClip>& clip, bool forceReplay) {
  platform::AudioSource* music = musicSource.get();
  if (!music) return;
  // Compares clips, not keys: a request for the clip now playing lets it run on, while another
  // clip, a source that is not playing or forceReplay starts from the top.
  if (music->isPlaying() && !forceReplay && music->clip == clip) return;
  music->clip = clip;
  music->Play();
}

void AudioManager::SetMusicEnabled(bool enabled) {
  if (enabled == isMusicEnabled) return;
  isMusicEnabled = enabled;
  if (musicSource) musicSource->mute = !enabled;
}

void AudioManager::SetSoundEnabled(bool enabled) {
  if (enabled == isSoundEnabled) return;
  isSoundEnabled = enabled;
  // Free sources are muted as well, since Spawn reuses them without setting their mute.
  for (const auto& source : audioSourcePool)
    if (source) source->mute = !enabled;
  if (oneShotSource) oneShotSource->mute = !enabled;
}

void AudioManager::StopMusic() {
  if (musicSource) musicSource->Stop();
}

void AudioManager::StopEffect() {
  for (const auto& source : audioSourcePool)
    if (source) source->Stop();
  if (oneShotSource) oneShotSource->Stop();
}

void AudioManager::SetSoundPaused(bool paused) {
  if (!oneShotSource) return;
  for (const auto& source : audioSourcePool) {
    if (!source) continue;
    if (paused) {
      source->Pause();
    } else {
      source->UnPause();
    }
  }
  if (paused) {
    oneShotSource->Pause();
  } else {
    oneShotSource->UnPause();
  }
}

void AudioManager::SetMusicPaused(bool paused) {
  if (!musicSource) return;
  if (paused) {
    musicSource->Pause();
  } else {
    musicSource->UnPause();
  }
}

// A finished fade leaves the volume at 0 and PlayMusic does not raise it, so music started later
// is silent until FadeIn or another write to the volume.
platform::Tween* AudioManager::FadeOut(float duration, bool stop) {
  return FadeTo(0, duration, stop);
}

platform::Tween* AudioManager::FadeIn(float duration) {
  return FadeTo(1, duration, false);
}

platform::Tween* AudioManager::FadeTo(float volume, float duration, bool stop) {
  if (!musicSource) return nullptr;
  platform::Ref<platform::AudioSource> music = musicSource;
  // The callbacks hold the source by Ref and not the manager. If the source is destroyed during
  // the fade, reads give 0 and writes are dropped.
  platform::Tween& tween = engine().tweens().To([music] { return music ? music->volume : 0.0f; },
                                                [music](float value) {
                                                  if (music) music->volume = value;
                                                },
                                                volume, duration);
  tween.SetTarget(*music);
  if (stop)
    tween.OnComplete([music] {
      if (music) music->Stop();
    });
  return &tween;
}

}  // namespace spindle
