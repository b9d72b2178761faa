/*
 * Opens the file at its end so that the position gives its size, then rewinds and reads exactly
 * that many bytes; a short read yields nothing.
 */
#include "platform/files/read_file.h"

#include <fstream>

namespace platform {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return std::nullopt;
  return bytes;
}

}  // namespace platform
