/*
 * Replaces a file by filling a temporary in the same folder and renaming it, so the name leads to
 * the old contents or the finished new ones. The calls run in the order Open, Write, Flush,
 * Commit, and Commit flushes if nobody has. Open keeps a descriptor for the folder, and creation,
 * rename and removal are all relative to it, so they act on one folder even if its path changes
 * meanwhile. Failure, reuse, moving and destruction share Discard as their cleanup. OpenForAppend
 * stands apart and opens the named file itself.
 */
#include "platform/files/file_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

namespace platform {
namespace {

constexpr mode_t kOwnerOnly = 0600;

std::string Reason(const std::filesystem::path& path, const char* what, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// A name for a temporary that another user cannot plant a link at in advance.
std::string UnguessableName(const std::string& base) {
  std::random_device random;
  std::string name = base + ".part-";
  for (int i = 0; i < 4; ++i) {
    const uint32_t bits = random();
    // Takes four bits at a time from the top, so 0x1A2B3C4D adds "1a2b3c4d"; four draws give 32
    // digits.
    for (int shift = 28; shift >= 0; shift -= 4) name += "0123456789abcdef"[(bits >> shift) & 15];
  }
  return name;
}

int OpenFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  // A bare name such as "notes.txt" has an empty parent path, which stands for the current folder.
  return ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

// The member defaults make this an empty writer first, so the Discard inside the assignment finds
// nothing to release.
FileWriter::FileWriter(FileWriter&& other) noexcept { *this = std::move(other); }

FileWriter& FileWriter::operator=(FileWriter&& other) noexcept {
  if (this == &other) return *this;
  Discard();
  path_ = std::move(other.path_);
  temporary_ = std::move(other.temporary_);
  // The source is left with -1 for both descriptors, so its destructor neither closes them nor
  // removes the temporary that now belongs here.
  folder_ = std::exchange(other.folder_, -1);
  fd_ = std::exchange(other.fd_, -1);
  flushed_ = other.flushed_;
  return *this;
}

FileWriter::~FileWriter() { Discard(); }

void FileWriter::Discard() {
  if (fd_ >= 0) ::close(fd_);
  // Needs the folder's descriptor, so it comes before that is closed. An empty name means there is
  // no temporary to remove, as after a successful rename.
  if (folder_ >= 0 && !temporary_.empty()) ::unlinkat(folder_, temporary_.c_str(), 0);
  if (folder_ >= 0) ::close(folder_);
  fd_ = folder_ = -1;
  temporary_.clear();
}

bool FileWriter::Open(const std::filesystem::path& path, std::string& error) {
  Discard();
  path_ = path;
  flushed_ = false;
  const std::string name = path.filename().string();
  // A path ending in a slash has an empty file name, so "saves/" is refused here.
  if (name.empty() || name == "." || name == "..") {
    error = path.string() + ": not a file name";
    return false;
  }
  folder_ = OpenFolderOf(path);
  if (folder_ < 0) {
    error = Reason(path, "cannot open the folder of", errno);
    return false;
  }
  struct stat there {};
  // Finds an obstacle before anything is written rather than at the rename. A missing file passes,
  // and a link is examined itself, not its target.
  if (::fstatat(folder_, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      !S_ISREG(there.st_mode) && !S_ISLNK(there.st_mode)) {
    error = path.string() + " is in the way: it is not a file";
    Discard();
    return false;
  }
  // O_EXCL makes a taken name fail with EEXIST, the one error worth another name; the others end
  // the loop at once.
  for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
    temporary_ = UnguessableName(name);
    fd_ = ::openat(folder_, temporary_.c_str(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    // Saved first because the calls in Discard may change errno. The name is cleared because this
    // writer created no file under it.
    const int why = errno;
    temporary_.clear();
    Discard();
    error = Reason(path, "cannot write", why);
    return false;
  }
  return true;
}

bool FileWriter::Write(std::string_view bytes, std::string& error) {
  if (fd_ < 0) {
    error = path_.string() + ": not open";
    return false;
  }
  // One write may take only part of the bytes: if 4096 of 10000 are accepted, the next round
  // offers the remaining 5904.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason(path_, "cannot write", n < 0 ? errno : ENOSPC);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool FileWriter::Flush(std::string& error) {
  if (fd_ < 0) {
    error = path_.string() + ": not open";
    return false;
  }
  if (flushed_) return true;
  if (::fsync(fd_) != 0) {
    error = Reason(path_, "cannot write", errno);
    return false;
  }
  flushed_ = true;
  return true;
}

bool FileWriter::Commit(std::string& error) {
  if (!Flush(error)) return false;
  const std::string name = path_.filename().string();
  if (::renameat(folder_, temporary_.c_str(), folder_, name.c_str()) != 0) {
    error = Reason(path_, "cannot put in place", errno);
    return false;
  }
  // That name is gone after the rename, so Discard must not try to unlink it.
  temporary_.clear();
  // The rename reaches the disk with its folder.
  ::fsync(folder_);
  const bool closed = ::close(fd_) == 0;
  // Marks the descriptor as closed, so Discard does not close it a second time.
  fd_ = -1;
  Discard();
  if (!closed) error = Reason(path_, "cannot write", errno);
  return closed;
}

int OpenForAppend(const std::filesystem::path& path, std::string& error) {
  const int folder = OpenFolderOf(path);
  if (folder < 0) {
    error = Reason(path, "cannot open the folder of", errno);
    return -1;
  }
  const int fd = ::openat(folder, path.filename().c_str(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
  // Kept before the folder is closed, since that call may overwrite errno.
  const int why = errno;
  ::close(folder);
  if (fd < 0) error = Reason(path, "cannot open", why);
  return fd;
}

}  // namespace platform
