#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole file in one read (its size asked first); nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// The whole of a plain file of at most `limit` bytes, for a file named by the player or left
// in the data folder. Nothing, with one line naming the file and why in `error`, for a folder, a
// device, a pipe (which it never waits on), a larger file or one that cannot be read.
std::optional<std::string> ReadPlainFile(const std::filesystem::path& path, size_t limit,
                                         std::string& error);

}  // namespace platform
