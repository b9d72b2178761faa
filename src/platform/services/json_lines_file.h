#pragma once

#include <filesystem>
#include <string>

namespace platform {

// A file that grows one line at a time, each line written by a single append, so a process
// killed at any moment leaves only whole lines. A torn last line (left by a power cut) is cut
// off when the file is opened.
class JsonLinesFile {
 public:
  explicit JsonLinesFile(std::filesystem::path path);
  JsonLinesFile(const JsonLinesFile&) = delete;
  JsonLinesFile& operator=(const JsonLinesFile&) = delete;
  ~JsonLinesFile();

  // Appends `line` and a newline; false (and one logged error) when it cannot.
  bool Append(const std::string& line);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool Open();

  std::filesystem::path path_;
  int fd_ = -1;
  bool failed_ = false;  // reported once
};

}  // namespace platform
