/*
 * Makes three passes over the list: it turns down targets that exist but are not regular files,
 * writes each text to a flushed temporary, then renames the temporaries in list order. The list of
 * written temporaries matches the input index for index, which the rename loop relies on.
 */
#include "platform/files/atomic_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

namespace platform {
namespace {

// Writes `contents` to `path`, creating it; errno is kept for the caller on failure.
bool WriteWhole(const std::filesystem::path& path, const std::string& contents) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  // A write may take only part: if 4 of 10 bytes go out, the next call starts at byte 4 with 6
  // left.
  while (done < contents.size()) {
    const ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so a full disk is reported for it; close may
      // overwrite errno, hence the saved copy.
      const int saved = n < 0 ? errno : ENOSPC;
      ::close(fd);
      errno = saved;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return false;
  }
  return ::close(fd) == 0;
}

}  // namespace

bool WriteFilesAtomically(const std::vector<FileContents>& files, std::string& error) {
  for (const auto& [path, contents] : files) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
      error = path.string() + " is in the way: it is not a file";
      return false;
    }
  }
  std::vector<std::filesystem::path> written;
  auto discard = [&] {
    for (const auto& temp : written) ::unlink(temp.c_str());
  };
  // The process id keeps two processes from writing the same temporary.
  const std::string suffix = ".part-" + std::to_string(::getpid());
  for (const auto& [path, contents] : files) {
    std::filesystem::path temp = path;
    temp += suffix;
    if (!WriteWhole(temp, contents)) {
      error = "cannot write " + path.string() + ": " + std::strerror(errno);
      ::unlink(temp.c_str());
      discard();
      return false;
    }
    written.push_back(temp);
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (::rename(written[i].c_str(), files[i].first.c_str()) != 0) {
      error = "cannot put " + files[i].first.string() + " in place: " + std::strerror(errno);
      // Temporaries before i already bear their final names, so only those from i on are left to
      // unlink.
      written.erase(written.begin(), written.begin() + static_cast<std::ptrdiff_t>(i));
      discard();
      return false;
    }
  }
  // The renames reach the disk with their folders.
  std::set<std::filesystem::path> folders;
  for (const auto& file : files) folders.insert(file.first.parent_path());
  for (const auto& folder : folders) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing a folder is best effort: a failure here does not change the result.
    if (fd < 0) continue;
    ::fsync(fd);
    ::close(fd);
  }
  return true;
}

}  // namespace platform
