#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The whole file in one read (its size asked first); nothing when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace platform
