#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Every file the game writes is written this way, wherever it goes (the data folder, an export
// folder, a folder others can write to): into a temporary beside its place, made afresh under a
// name nobody can guess (never through a link or a file planted there), readable by its owner
// alone, and renamed over the file's name when whole. A link at that name is replaced, never
// followed. Dropped unfinished, the temporary is removed.
class FileWriter {
 public:
  FileWriter() = default;
  FileWriter(FileWriter&& other) noexcept;
  FileWriter& operator=(FileWriter&& other) noexcept;
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;
  ~FileWriter();

  // Makes the temporary for `path`, whose folder must exist; false with the reason in `error`
  // (a folder or another such thing in the file's way, a folder that cannot be written).
  bool Open(const std::filesystem::path& path, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  // The temporary's descriptor, for a library that writes it itself (give it a dup: the writer
  // keeps its own to flush and rename).
  int fd() const { return fd_; }
  // The temporary's contents reach the disk; Commit does this too when it was not done.
  bool Flush(std::string& error);
  // Renames the temporary over the file and syncs the folder, so the new file survives a
  // power cut.
  bool Commit(std::string& error);

 private:
  void Discard();

  std::filesystem::path path_;
  std::string temporary_;  // its name in the folder
  int folder_ = -1;
  int fd_ = -1;
  bool flushed_ = false;
};

// Opens `path` for appending, creating it readable by its owner alone; a link at its name is
// refused. A descriptor open for reading too (to look back at what is there), or -1 with the
// reason in `error`.
int OpenForAppend(const std::filesystem::path& path, std::string& error);

}  // namespace platform
