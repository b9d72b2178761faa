#pragma once

#include <memory>

#include "presentation/audio_data_pool.h"
#include "presentation/audio_manager.h"
#include "turning/carve_sound.h"

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace spindle {

class WoodShapeController;

// Builds the audio manager under `parent` with its one-shot source and the template of its
// pool, playing the clips of `sounds`.
AudioManager* BuildAudioManager(platform::Scene& scene, platform::Transform& parent,
                                std::shared_ptr<const AudioDataPool> sounds);

// Builds the music source under `parent`: the looping music, playing by itself whenever it is
// enabled, and gives it to `manager`. Built after the settings panel, so that a switched-off
// music is muted before its first sample plays.
platform::AudioSource* BuildMusic(platform::Scene& scene, platform::Transform& parent,
                                  AudioManager& manager);

// Builds the carving sound under `parent`: the two carving loops of the manager's clip table on
// their own sources, mixed by how much of `wood` the chisels take, and switched with the
// manager's sound effects.
CarveSound* BuildCarveSound(platform::Scene& scene, platform::Transform& parent,
                            AudioManager& manager, WoodShapeController& wood);

}  // namespace spindle
