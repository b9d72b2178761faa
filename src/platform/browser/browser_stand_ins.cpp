// The browser has no X11 window to lose and no EGL for drawing without a window: the page's
// canvas is the one screen, and the tab closing ends the game with it. Nor does it write
// animated GIFs: a file in the page's data folder is nothing a player could share.
#include "platform/gl/egl_context.h"
#include "platform/render/gif_writer.h"
#include "platform/window/x11_window_watch.h"

namespace platform {

struct X11WindowWatch::State {};

X11WindowWatch::X11WindowWatch(SDL_Window*) {}
X11WindowWatch::~X11WindowWatch() = default;
void X11WindowWatch::Observe(const SDL_Event&) {}
bool X11WindowWatch::lost() const { return false; }
bool X11WindowWatch::disconnected() const { return false; }

bool GifWriter::Supported() {
  return false;
}
GifWriter::~GifWriter() = default;
bool GifWriter::Open(const std::filesystem::path&, int, int, std::string& error) {
  error = "no animated pictures in the browser";
  return false;
}
bool GifWriter::Add(const Texture2D&, int, std::string& error) {
  error = "no animated pictures in the browser";
  return false;
}
bool GifWriter::Finish(std::string& error) {
  error = "no animated pictures in the browser";
  return false;
}

namespace gl {

std::unique_ptr<EglContext> EglContext::CreateSurfaceless(std::string* error) {
  if (error) *error = "no EGL in the browser";
  return nullptr;
}
EglContext::~EglContext() = default;
bool EglContext::MakeCurrent() { return false; }
std::string EglContext::renderer() const { return {}; }

}  // namespace gl
}  // namespace platform
