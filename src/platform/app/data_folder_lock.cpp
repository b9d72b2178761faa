#include "platform/app/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

DataFolderLock::Outcome DataFolderLock::Acquire(const std::filesystem::path& folder,
                                                std::unique_ptr<DataFolderLock>& lock,
                                                std::string& error) {
  // The folder itself is locked, not a file in it: a file can be deleted under a running copy,
  // and a second copy would then lock a new one.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = folder.string() + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    close(fd);
    if (why == EWOULDBLOCK) return Outcome::InUse;
    error = folder.string() + ": " + std::strerror(why);
    return Outcome::Failed;
  }
  lock.reset(new DataFolderLock(fd));
  return Outcome::Held;
}

DataFolderLock::~DataFolderLock() {
  close(fd_);
}

}  // namespace platform
