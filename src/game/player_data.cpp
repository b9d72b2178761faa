/*
 * Reads and writes the progress record as one small JSON text file beside the data folder. The
 * file path must be set before Load or Save is called. Load changes only the fields it finds in
 * the text, so the caller decides the defaults by what the object holds beforehand.
 */
#include "game/player_data.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/engine.h"
#include "platform/files/atomic_files.h"
#include "platform/files/read_file.h"
#include "platform/json/json_depth.h"
#include "platform/log/log.h"

namespace spindle {

namespace {

// A record is two numbers; a file far larger is not one.
constexpr size_t kLargestRecord = 64 * 1024;

}  // namespace

std::filesystem::path PlayerData::FileOf(platform::Engine& engine) {
  return FileBeside(engine.application().persistentDataPath());
}

std::filesystem::path PlayerData::FileBeside(const std::filesystem::path& dataFolder) {
  // "smt/" and "smt" are one folder and give one file.
  std::string folder = dataFolder.string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // The name is added to the text, not joined as a path: "smt/" gives "smtplayer_data.txt", next
  // to the folder and not in it.
  return folder + "player_data.txt";
}

bool PlayerData::Load(std::string& error) {
  const std::filesystem::path& path = file;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {  // a link to nothing is replaced, never followed
    if (!platform::WriteFilesAtomically({{path, ""}}, error))
      platform::Log::Warning("The progress file cannot be made: {}", error);
    return true;
  }
  const std::optional<std::string> text = platform::ReadPlainFile(path, kLargestRecord, error);
  if (!text) return false;
  // An empty file is what a first run leaves; it means no progress yet, not damage.
  if (text->empty()) return true;
  // Text nested too deeply never reaches the parser, and malformed text parses to a discarded
  // value without an exception; the object test below turns both away.
  const nlohmann::json record = platform::JsonNestsWithin(*text)
                                    ? nlohmann::json::parse(*text, nullptr, false)
                                    : nlohmann::json(nlohmann::json::value_t::discarded);
  if (!record.is_object()) {
    platform::Log::Warning("The progress file {} is damaged; playing from level {}", path.string(),
                           levelIndex);
    return true;
  }
  // Fields are taken one by one: a record with levelIndex 3 and a string as moneyScore gives level
  // 3 and leaves the money as it was.
  if (auto it = record.find("levelIndex"); it != record.end() && it->is_number_integer())
    levelIndex = it->get<int32_t>();
  if (auto it = record.find("moneyScore"); it != record.end() && it->is_number_integer())
    moneyScore = it->get<int32_t>();
  return true;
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
