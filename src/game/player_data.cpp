/*
 * Keeps the level and money as a small JSON record on disk. Load takes over the fields it can use
 * and leaves the others as they were, while Save writes both. The file path must be set before
 * either is called.
 */
#include "game/player_data.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/engine.h"
#include "platform/files/atomic_files.h"
#include "platform/log/log.h"

namespace spindle {

std::filesystem::path PlayerData::FileOf(platform::Engine& engine) {
  // Plain text joining, with no separator: "saves/game" becomes "saves/gameplayer_data.txt".
  return engine.application().persistentDataPath().string() + "player_data.txt";
}

void PlayerData::Load() {
  const std::filesystem::path& path = file;
  std::string text;
  {
    std::ifstream in(path, std::ios::binary);
    if (in) text.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (!std::filesystem::exists(path)) {
    std::ofstream create(path, std::ios::binary);
    return;
  }
  // An empty file, such as the one created above, counts as no progress rather than damage.
  if (text.empty()) return;
  // With exceptions off, broken text yields a discarded value, which fails the object check just
  // as an array would.
  const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object()) {
    platform::Log::Warning("The progress file {} is damaged; playing from level {}", path.string(),
                           levelIndex);
    return;
  }
  // A value such as 3.5 or "3" is skipped.
  if (auto it = record.find("levelIndex"); it != record.end() && it->is_number_integer())
    levelIndex = it->get<int32_t>();
  if (auto it = record.find("moneyScore"); it != record.end() && it->is_number_integer())
    moneyScore = it->get<int32_t>();
}

std::string PlayerData::ToJson() const {
  nlohmann::ordered_json record;
  record["levelIndex"] = levelIndex;
  record["moneyScore"] = moneyScore;
  return record.dump();
}

bool PlayerData::Save() const {
  std::string error;
  if (platform::WriteFilesAtomically({{file, ToJson()}}, error)) return true;
  platform::Log::Error("The progress could not be saved: {}", error);
  return false;
}

}  // namespace spindle
