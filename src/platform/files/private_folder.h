#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Makes `folder` and any missing folder above it, each open to its owner alone whatever the
// umask; a folder that is already there keeps its mode. False with the reason in `error` when
// it cannot be made or something other than a folder is in its place.
bool MakePrivateFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace platform
