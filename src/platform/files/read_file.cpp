/*
 * Reads files whole into memory in two ways: ReadWholeFile trusts the size found at opening and
 * gives no reason for failure, while ReadPlainFile checks the file's kind and size first, then
 * reads until the end within a limit.
 */
#include "platform/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace platform {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  // The stream was opened at its end, so its position is the size.
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  // A file that has shrunk since fails here; an empty one gives an empty string, not nullopt.
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadPlainFile(const std::filesystem::path& path, size_t limit,
                                         std::string& error) {
  // Not blocking: opening a pipe for reading would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = path.string() + ": cannot be read: " + std::strerror(errno);
    return std::nullopt;
  }
  auto fail = [&](const std::string& why) {
    ::close(fd);
    error = path.string() + ": " + why;
    return std::nullopt;
  };
  struct stat file {};
  // Asks the open descriptor, not the path, so the file checked is the one read.
  if (::fstat(fd, &file) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  if (S_ISDIR(file.st_mode)) return fail("is a folder, not a file");
  if (!S_ISREG(file.st_mode)) return fail("is not a plain file");
  if (static_cast<unsigned long long>(file.st_size) > limit)
    return fail("is larger than " + std::to_string(limit) + " bytes");
  std::string bytes;
  bytes.resize(static_cast<size_t>(file.st_size));
  size_t done = 0;
  // The file may grow while it is read: no more than the limit is taken.
  for (;;) {
    // Room for one byte past the limit tells a full file from one too large. With a limit of 100,
    // a 100-byte file gets a 101-byte buffer and the next read returns 0; if that extra byte
    // fills, the file is refused.
    if (done == bytes.size()) {
      if (bytes.size() > limit) return fail("is larger than " + std::to_string(limit) + " bytes");
      bytes.resize(std::min(limit + 1, bytes.size() + 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  // Cuts off the spare room that was added to detect the end.
  bytes.resize(done);
  return bytes;
}

}  // namespace platform
