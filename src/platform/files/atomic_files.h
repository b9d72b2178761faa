#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace platform {

using FileContents = std::pair<std::filesystem::path, std::string>;

// Writes every file whole or none of them: each goes to a temporary file beside its place (see
// FileWriter), flushed to the disk, and only when all are written are they renamed into place.
// On a fault
// (a folder that cannot be written, a full disk, a folder in the way of a file) nothing new is
// left behind and `error` says which file and why. Existing files are replaced.
bool WriteFilesAtomically(const std::vector<FileContents>& files, std::string& error);

}  // namespace platform
