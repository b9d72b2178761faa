/*
 * Builds the scene objects that play the game's sound and wires them to one manager.
 * BuildAudioManager comes first, since the music and the carving loops both find their clips in
 * the table it stores on the manager. A missing table or entry does not stop the building: the
 * music source is then left without a clip, and a carving loop is left out.
 */
#include "scenes/game_audio.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "turning/wood_shape_controller.h"

namespace spindle {
namespace {

constexpr int kPoolSources = 4;  // a click, a result and an unlock at once create nothing

// A looping source of effect `key`, under `parent`; null (logged) when the table has no clip
// for it, and the carving plays without that loop.
platform::AudioSource* BuildLoop(platform::Scene& scene, platform::Transform& parent,
                                 const AudioManager& manager, SFXId key) {
  std::shared_ptr<platform::AudioClip> clip;
  if (manager.audioClipTable)
    for (const AudioDataPool::SoundInfo& entry : manager.audioClipTable->soundData)
      if (entry.key == key) {
        // The first entry with the key decides: later duplicates are ignored, and a null clip in
        // it counts as no clip.
        clip = entry.clip;
        break;
      }
  if (!clip) {
    platform::Log::Warning("No clip for the carving sound {}: the cut plays without it",
                           ToString(key));
    return nullptr;
  }
  // Created only once a clip is found, so a missing sound leaves no empty object under the parent.
  auto* source = scene.CreateObject(ToString(key), &parent)->AddComponent<platform::AudioSource>();
  source->clip = std::move(clip);
  source->loop = true;
  return source;
}

}  // namespace

AudioManager* BuildAudioManager(platform::Scene& scene, platform::Transform& parent,
                                std::shared_ptr<const AudioDataPool> sounds) {
  platform::GameObject* object = scene.CreateObject("AudioManager", &parent);
  auto* manager = object->AddComponent<AudioManager>();
  manager->audioClipTable = std::move(sounds);
  manager->preSpawnCount = kPoolSources;
  manager->oneShotSource =
      scene.CreateObject("OneShot", &object->transform())->AddComponent<platform::AudioSource>();
  manager->audioSourcePrefab =
      scene.CreateTemplate("AudioSource")->AddComponent<platform::AudioSource>();
  return manager;
}

platform::AudioSource* BuildMusic(platform::Scene& scene, platform::Transform& parent,
                                  AudioManager& manager) {
  auto* music = scene.CreateObject("Music", &parent)->AddComponent<platform::AudioSource>();
  if (manager.audioClipTable)
    for (const AudioDataPool::MusicInfo& entry : manager.audioClipTable->musicData)
      if (entry.key == BGMId::BGM) {
        // Without a BGM entry the clip stays unset, but the source is still built, handed to the
        // manager and returned.
        music->clip = entry.clip;
        break;
      }
  music->loop = true;
  music->playOnAwake = true;
  manager.musicSource = music;
  return music;
}

CarveSound* BuildCarveSound(platform::Scene& scene, platform::Transform& parent,
                            AudioManager& manager, WoodShapeController& wood) {
  platform::GameObject* object = scene.CreateObject("CarveSound", &parent);
  auto* sound = object->AddComponent<CarveSound>();
  // Wood and manager are kept as plain pointers, so both must outlive this component.
  sound->wood = &wood;
  sound->audioManager = &manager;
  // The loops are looked up separately: either may be null while the other plays.
  sound->dullLoop = BuildLoop(scene, object->transform(), manager, SFXId::CarveDull);
  sound->brightLoop = BuildLoop(scene, object->transform(), manager, SFXId::CarveBright);
  return sound;
}

}  // namespace spindle
