/*
 * Creates the two halves of the game's sound. BuildAudioManager comes first and stores the clip
 * table in the manager; BuildMusic then reads that table to find its clip and registers its source
 * with the same manager.
 */
#include "scenes/game_audio.h"

#include "platform/scene/scene.h"

namespace spindle {
namespace {

constexpr int kPoolSources = 4;  // a click, a result and an unlock at once create nothing

}  // namespace

AudioManager* BuildAudioManager(platform::Scene& scene, platform::Transform& parent,
                                std::shared_ptr<const AudioDataPool> sounds) {
  platform::GameObject* object = scene.CreateObject("AudioManager", &parent);
  auto* manager = object->AddComponent<AudioManager>();
  manager->audioClipTable = std::move(sounds);
  manager->preSpawnCount = kPoolSources;
  manager->oneShotSource =
      scene.CreateObject("OneShot", &object->transform())->AddComponent<platform::AudioSource>();
  // A template rather than a scene object: it is what the manager's pooled sources are modelled
  // on.
  manager->audioSourcePrefab =
      scene.CreateTemplate("AudioSource")->AddComponent<platform::AudioSource>();
  return manager;
}

platform::AudioSource* BuildMusic(platform::Scene& scene, platform::Transform& parent,
                                  AudioManager& manager) {
  auto* music = scene.CreateObject("Music", &parent)->AddComponent<platform::AudioSource>();
  // Without a table, or without a BGM entry in it, the source is still built and registered, but
  // has no clip.
  if (manager.audioClipTable)
    for (const AudioDataPool::MusicInfo& entry : manager.audioClipTable->musicData)
      if (entry.key == BGMId::BGM) {
        music->clip = entry.clip;
        // The first BGM entry wins; later duplicates are ignored.
        break;
      }
  music->loop = true;
  music->playOnAwake = true;
  manager.musicSource = music;
  return music;
}

}  // namespace spindle
