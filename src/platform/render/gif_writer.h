#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/file_writer.h"

namespace platform {

class Texture2D;

// An animated GIF written frame by frame into a temporary file beside its place and renamed
// into place when finished (see FileWriter), so that a half-written animation is never left
// under its name.
// Each frame gets a palette of its own, chosen from its colours.
class GifWriter {
 public:
  GifWriter() = default;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;
  ~GifWriter();

  // False where no animation can be written (the browser build has no GIF library).
  static bool Supported();

  // Starts an animation of `width` × `height` pixels that loops; false, with the reason in
  // `error`, when the file cannot be made.
  bool Open(const std::filesystem::path& path, int width, int height, std::string& error);
  // Adds `frame`, of the animation's size, shown for `centiseconds`.
  bool Add(const Texture2D& frame, int centiseconds, std::string& error);
  // Writes the animation out and puts it in place.
  bool Finish(std::string& error);

  int frames() const { return frames_; }

 private:
  void* gif_ = nullptr;  // the library's file
  std::filesystem::path path_;
  FileWriter file_;
  int width_ = 0, height_ = 0, frames_ = 0;
};

}  // namespace platform
