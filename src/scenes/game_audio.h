#pragma once

#include <memory>

#include "presentation/audio_data_pool.h"
#include "presentation/audio_manager.h"

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace spindle {

// Builds the audio manager under `parent` with its one-shot source and the template of its
// pool, playing the clips of `sounds`.
AudioManager* BuildAudioManager(platform::Scene& scene, platform::Transform& parent,
                                std::shared_ptr<const AudioDataPool> sounds);

// Builds the music source under `parent`: the looping music, playing by itself whenever it is
// enabled, and gives it to `manager`. Built after the settings panel, so that a switched-off
// music is muted before its first sample plays.
platform::AudioSource* BuildMusic(platform::Scene& scene, platform::Transform& parent,
                                  AudioManager& manager);

}  // namespace spindle
