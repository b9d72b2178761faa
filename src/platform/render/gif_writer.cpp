/*
 * Encodes an animated GIF through giflib, one frame at a time. Open creates the output through
 * file_, gives the library a duplicate of its descriptor and writes the header and loop block. Add
 * reduces a frame to at most 256 colours and appends it, and Finish closes the encoder before
 * committing the file. The calls must come in that order: Add and Finish return false while gif_
 * is null.
 */
#include "platform/render/gif_writer.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <vector>

#include "platform/render/texture2d.h"

namespace platform {
namespace {

GifFileType* File(void* gif) {
  return static_cast<GifFileType*>(gif);
}

// giflib returns null for a code it has no text for, and a string cannot be built from null, so
// such a code is shown as its number.
std::string Reason(int code) {
  const char* text = GifErrorString(code);
  return text ? text : "error " + std::to_string(code);
}

}  // namespace

bool GifWriter::Supported() {
  return true;
}

// An animation that was never finished is closed to release the library's state but is not
// committed.
GifWriter::~GifWriter() {
  if (!gif_) return;
  int code = 0;
  EGifCloseFile(File(gif_), &code);
}

bool GifWriter::Open(const std::filesystem::path& path, int width, int height,
                     std::string& error) {
  path_ = path;
  width_ = width;
  height_ = height;
  if (!file_.Open(path, error)) return false;
  // The library closes the descriptor it is given; the writer keeps its own to put the file
  // in place.
  const int fd = ::fcntl(file_.fd(), F_DUPFD_CLOEXEC, 0);
  int code = 0;
  gif_ = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &code);
  if (!gif_) {
    if (fd >= 0) ::close(fd);
    error = path_.string() + ": " + (fd < 0 ? std::string(std::strerror(errno)) : Reason(code));
    return false;
  }
  // The loop and timing extensions belong to GIF89a, and the version goes out with the screen
  // descriptor, so it has to be chosen first.
  EGifSetGifVersion(File(gif_), true);
  if (EGifPutScreenDesc(File(gif_), width, height, 8, 0, nullptr) == GIF_ERROR) {
    error = path_.string() + ": " + Reason(File(gif_)->Error);
    return false;
  }
  // Loops for ever.
  const unsigned char loop[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // A sub-block id of 1, then a 16-bit loop count, low byte first; zero means no limit.
  const unsigned char forever[] = {1, 0, 0};
  if (EGifPutExtensionLeader(File(gif_), APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(File(gif_), sizeof loop, loop) == GIF_ERROR ||
      EGifPutExtensionBlock(File(gif_), sizeof forever, forever) == GIF_ERROR ||
      EGifPutExtensionTrailer(File(gif_)) == GIF_ERROR) {
    error = path_.string() + ": " + Reason(File(gif_)->Error);
    return false;
  }
  return true;
}

bool GifWriter::Add(const Texture2D& frame, int centiseconds, std::string& error) {
  if (!gif_) return false;
  if (frame.width() != width_ || frame.height() != height_) {
    error = path_.string() + ": a frame of another size";
    return false;
  }
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  std::vector<GifByteType> red(n), green(n), blue(n), indices(n);
  // The frame's rows go bottom up, the animation's top down.
  const std::vector<uint8_t>& rgba = frame.rgba();
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      // With a height of 3, output row 0 reads texture row 2. Alpha is not copied, so a
      // transparent texel shows its plain colour.
      const size_t from = (static_cast<size_t>(height_ - 1 - y) * width_ + x) * 4;
      const size_t to = static_cast<size_t>(y) * width_ + x;
      red[to] = rgba[from];
      green[to] = rgba[from + 1];
      blue[to] = rgba[from + 2];
    }
  int colors = 256;
  std::vector<GifColorType> palette(256);
  if (GifQuantizeBuffer(width_, height_, &colors, red.data(), green.data(), blue.data(),
                        indices.data(), palette.data()) == GIF_ERROR) {
    error = path_.string() + ": the frame's colours cannot be chosen";
    return false;
  }
  // A colour map's size must be a power of two, so all 256 entries are passed even when quantizing
  // lowered the count in colors.
  ColorMapObject* map = GifMakeMapObject(256, palette.data());
  GraphicsControlBlock timing{};
  timing.DelayTime = centiseconds;
  timing.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&timing, extension);
  bool ok = EGifPutExtension(File(gif_), GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length),
                             extension) != GIF_ERROR &&
            EGifPutImageDesc(File(gif_), 0, 0, width_, height_, false, map) != GIF_ERROR;
  // The first failed line ends the loop through ok, and the map is still freed below.
  for (int y = 0; ok && y < height_; ++y)
    ok = EGifPutLine(File(gif_), indices.data() + static_cast<size_t>(y) * width_, width_) !=
         GIF_ERROR;
  GifFreeMapObject(map);
  if (!ok) {
    error = path_.string() + ": " + Reason(File(gif_)->Error);
    return false;
  }
  ++frames_;
  return true;
}

bool GifWriter::Finish(std::string& error) {
  if (!gif_) return false;
  int code = 0;
  const bool closed = EGifCloseFile(File(gif_), &code) != GIF_ERROR;
  // Cleared before the result is examined, so the destructor cannot close the same handle again.
  gif_ = nullptr;
  if (!closed) {
    error = path_.string() + ": " + Reason(code);
    file_ = FileWriter();  // the temporary goes
    return false;
  }
  // Closing writes the GIF's trailer and flushes the library's buffered output, so a commit before
  // it would put an incomplete file in place.
  return file_.Commit(error);
}

}  // namespace platform
