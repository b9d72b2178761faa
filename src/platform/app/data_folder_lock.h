#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace platform {

// An advisory lock on the data folder itself, held for a whole run so that two copies of the
// game never play on the same progress, however the folder is spelt. The kernel releases it when
// the process ends, however it ends.
class DataFolderLock {
 public:
  enum class Outcome { Held, InUse, Failed };

  // Takes the lock of `folder` (which must exist). InUse when another process holds it;
  // Failed, with the reason in `error`, when the folder cannot be opened.
  static Outcome Acquire(const std::filesystem::path& folder, std::unique_ptr<DataFolderLock>& lock,
                         std::string& error);

  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace platform
