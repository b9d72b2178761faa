/*
 * Takes an exclusive flock on a file in the data folder and ties it to an object: the open
 * descriptor is the lock, and closing it in the destructor lets go.
 */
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
  const std::filesystem::path file = folder / kFileName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = file.string() + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    const int why = errno;
    close(fd);
    // The lock belongs to this open of the file, so a second Acquire within one process also gets
    // InUse.
    if (why == EWOULDBLOCK) return Outcome::InUse;
    error = file.string() + ": " + std::strerror(why);
    return Outcome::Failed;
  }
  lock.reset(new DataFolderLock(fd));
  return Outcome::Held;
}

DataFolderLock::~DataFolderLock() {
  close(fd_);
}

}  // namespace platform
