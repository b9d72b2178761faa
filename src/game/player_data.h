#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {
class Engine;
}

namespace spindle {

// The state-machine driver's progress: the level to play and the money earned, one compact
// JSON record in its own text file.
class PlayerData {
 public:
  int32_t levelIndex = 1;  // from 1; also the position of its pattern in the level list
  int32_t moneyScore = 0;

  // Where `engine`'s record lives: beside its data folder (the folder's path, without its
  // trailing separators, with the file name appended).
  static std::filesystem::path FileOf(platform::Engine& engine);
  static std::filesystem::path FileBeside(const std::filesystem::path& dataFolder);
  // The file Load reads and Save writes; LevelManager::Load sets it.
  std::filesystem::path file;

  // Reads the record; a missing file is created empty and the fields keep their values, as do
  // the fields a damaged text does not hold (which is logged). False, with one line naming the
  // file in `error`, when something else is in the file's place (a folder, a pipe) or it is
  // too large to be a record; the fields keep their values then too.
  bool Load(std::string& error);
  // Replaces the file whole: the new text goes to a temporary file that is renamed over the
  // old one, so a process killed meanwhile leaves either record, never a torn or empty file.
  // False (and a log line) when it cannot be written.
  bool Save() const;

  std::string ToJson() const;
};

}  // namespace spindle
