/*
 * Turns the JSON clip table into lists of loaded clips, and those into lookup maps on request.
 * LoadAudioDataPool parses the file and runs ReadList for each list, giving up at the first fault
 * with no partial pool returned. Dictionary later folds one list into a new map for its caller.
 * Both kinds of entry share the templates, which choose the key type through FromString and
 * ToString.
 */
#include "presentation/audio_data_pool.h"

#include "platform/json/json_document.h"
#include "platform/log/log.h"

namespace spindle {
namespace {

// emplace leaves a key that is present alone, which is how the first entry wins. Null clips go in
// as well, so a lookup can find a key and still have nothing to play.
template <class Id, class Info>
std::map<Id, std::shared_ptr<platform::AudioClip>> Dictionary(const std::vector<Info>& entries,
                                                              const char* kind) {
  std::map<Id, std::shared_ptr<platform::AudioClip>> table;
  for (const Info& entry : entries)
    if (!table.emplace(entry.key, entry.clip).second)
      platform::Log::Warning("{} Id duplicate: {}", kind, ToString(entry.key));
  return table;
}

// Reads one list of the table into `out`; false with `error` set on a fault.
template <class Info>
bool ReadList(const platform::JsonValue& root, const char* list,
              const std::filesystem::path& assetsDir, const std::string& file,
              std::vector<Info>& out, std::string& error) {
  const platform::JsonValue entries = root[list];
  // Null passes along with an array; a value of another type is a fault.
  if (!entries.isNull() && !entries.isArray()) {
    error = file + ": \"" + list + "\" is not a list";
    return false;
  }
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entries are counted from 0, so a fault in the second sound is reported as "sounds 1".
    const std::string where = file + ": " + list + " " + std::to_string(i);
    Info info;
    const std::string key = entries[i]["key"].AsString();
    if (!FromString(key, info.key)) {
      error = where + " has no known \"key\" (\"" + key + "\")";
      return false;
    }
    const std::string clip = entries[i]["clip"].AsString();
    if (clip.empty()) {
      error = where + " needs a text \"clip\"";
      return false;
    }
    info.clip = platform::AudioClip::LoadWav(assetsDir / clip);  // logs its own failure
    out.push_back(std::move(info));
  }
  return true;
}

}  // namespace

std::map<SFXId, std::shared_ptr<platform::AudioClip>> AudioDataPool::GetSoundDictionary() const {
  return Dictionary<SFXId>(soundData, "SFX");
}

std::map<BGMId, std::shared_ptr<platform::AudioClip>> AudioDataPool::GetMusicDictionary() const {
  return Dictionary<BGMId>(musicData, "BGM");
}

std::optional<AudioDataPool> LoadAudioDataPool(const std::filesystem::path& assetsDir,
                                               std::string& error) {
  const std::string file = (assetsDir / "sounds.json").string();
  std::string parseError;
  const auto root = platform::JsonValue::ParseFile(file, &parseError);
  if (!root) {
    error = file + ": " + parseError;
    return std::nullopt;
  }
  if (!root->isObject()) {
    error = file + ": is not a JSON object";
    return std::nullopt;
  }
  AudioDataPool pool;
  // The || stops at the first list that fails, so `error` keeps that fault and music is not read
  // after a bad sound.
  if (!ReadList(*root, "sounds", assetsDir, file, pool.soundData, error) ||
      !ReadList(*root, "music", assetsDir, file, pool.musicData, error))
    return std::nullopt;
  return pool;
}

}  // namespace spindle
