#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "presentation/sfx_id.h"

namespace spindle {

// The clip table: which clip each sound effect and each piece of music plays. Content data
// (assets/sounds.json), shared by every audio manager that plays it.
struct AudioDataPool {
  struct SoundInfo {
    SFXId key = SFXId::None;
    std::shared_ptr<platform::AudioClip> clip;
  };
  struct MusicInfo {
    BGMId key = BGMId::BGM;
    std::shared_ptr<platform::AudioClip> clip;
  };

  std::vector<SoundInfo> soundData;
  std::vector<MusicInfo> musicData;

  // A new map from the entries, in order. A key met again keeps its first clip, and the later
  // entry is logged as a warning ("SFX Id duplicate: Button").
  std::map<SFXId, std::shared_ptr<platform::AudioClip>> GetSoundDictionary() const;
  std::map<BGMId, std::shared_ptr<platform::AudioClip>> GetMusicDictionary() const;
};

// Reads "sounds.json" of `assetsDir` and the WAV files it names:
//   {"sounds": [{"key": "Button", "clip": "sounds/click.wav"}, ...],
//    "music":  [{"key": "BGM", "clip": "sounds/music.wav"}]}
// A file that is missing or not valid JSON, or an entry without a known key or a clip path,
// gives null and one line in `error`. A clip file that cannot be read is logged and its entry
// kept without a clip: that sound stays silent and the game plays on.
std::optional<AudioDataPool> LoadAudioDataPool(const std::filesystem::path& assetsDir,
                                               std::string& error);

}  // namespace spindle
