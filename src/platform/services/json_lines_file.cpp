/*
 * Appends lines to a file that is opened lazily: the first Append calls Open, which repairs the
 * file's end before anything is written, and later ones reuse the descriptor until the destructor
 * closes it.
 */
#include "platform/services/json_lines_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_writer.h"
#include "platform/log/log.h"

namespace platform {

JsonLinesFile::JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}

JsonLinesFile::~JsonLinesFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool JsonLinesFile::Open() {
  if (fd_ >= 0) return true;
  // A failed open is final for this object: later appends return false without retrying or logging
  // again.
  if (failed_) return false;
  std::string error;
  fd_ = OpenForAppend(path_, error);
  if (fd_ < 0) {
    failed_ = true;
    Log::Error("{}", error);
    return false;
  }
  // Cut a torn last line back to the last whole one.
  const off_t size = ::lseek(fd_, 0, SEEK_END);
  if (size > 0) {
    // The length to retain: "ab\ncd" has 5 bytes and ends the scan at 3; without any newline it
    // reaches 0, emptying the file.
    off_t keep = size;
    char c = 0;
    while (keep > 0 && ::pread(fd_, &c, 1, keep - 1) == 1 && c != '\n') --keep;
    if (keep < size) {
      Log::Warning("{}: a torn last line of {} bytes was cut off", path_.string(), size - keep);
      if (::ftruncate(fd_, keep) != 0)
        Log::Warning("cannot cut {}: {}", path_.string(), std::strerror(errno));
    }
  }
  return true;
}

bool JsonLinesFile::Append(const std::string& line) {
  if (!Open()) return false;
  const std::string whole = line + '\n';
  const ssize_t written = ::write(fd_, whole.data(), whole.size());
  if (written == static_cast<ssize_t>(whole.size())) return true;
  // A short write (a full disk): cut it off again so the file keeps whole lines.
  Log::Error("cannot append to {}: {}", path_.string(),
             written < 0 ? std::strerror(errno) : "the disk is full");
  if (written > 0) {
    // With 8 of 20 bytes written and the end at 108, the cut restores 100; the comparison below
    // also rejects lseek's -1.
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end >= written && ::ftruncate(fd_, end - written) != 0)
      Log::Error("cannot cut {}", path_.string());
  }
  return false;
}

}  // namespace platform
