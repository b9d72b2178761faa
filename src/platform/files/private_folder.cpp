/*
 * Creates a folder path from the top down by recursion, stopping at the first ancestor that
 * already exists.
 */
#include "platform/files/private_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool MakePrivateFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  const std::filesystem::path parent = folder.parent_path();
  // The root is its own parent, so the comparison ends the recursion there.
  if (!parent.empty() && parent != folder && !MakePrivateFolder(parent, error)) return false;
  // 0700 can only lose bits to the umask, never gain them.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    error = folder.string() + ": cannot be made: " + std::strerror(errno);
    return false;
  }
  // EEXIST also comes up when a file holds the name, so this tells that from a folder someone else
  // made meanwhile.
  if (!std::filesystem::is_directory(folder, ec)) {
    error = folder.string() + " is not a folder";
    return false;
  }
  return true;
}

}  // namespace platform
