#include "platform/window/x11_window_watch.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "platform/log/log.h"

namespace platform {

struct X11WindowWatch::State {
  Display* display = nullptr;
  Window window = 0;
  bool lost = false;
  bool disconnected = false;  // the connection itself is gone: no more requests
  XErrorHandler previous = nullptr;
  XIOErrorHandler previousIo = nullptr;
};

namespace {

// Xlib's error handler takes no user data: it reaches the one watch of the running window
// through this, set for the watch's lifetime only.
X11WindowWatch::State* watched = nullptr;

int OnXError(Display* display, XErrorEvent* error) {
  X11WindowWatch::State* state = watched;
  if (state && display == state->display && (state->lost || error->resourceid == state->window)) {
    if (!state->lost) Log::Warning("the window was destroyed by another program: quitting");
    state->lost = true;
    return 0;
  }
  return state && state->previous ? state->previous(display, error) : 0;
}

// Xlib's own handler ends the process here; ours leaves it to the exit handler below.
int OnIoError(Display*) {
  return 0;
}

// Xlib ends the process once this returns unless it is replaced; ours lets the game quit.
void OnConnectionLost(Display*, void* data) {
  auto* state = static_cast<X11WindowWatch::State*>(data);
  if (!state || state->disconnected) return;
  Log::Warning("the connection to the display is gone: quitting");
  state->lost = state->disconnected = true;
}

}  // namespace

X11WindowWatch::X11WindowWatch(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  state_ = std::make_unique<State>();
  state_->display = info.info.x11.display;
  state_->window = info.info.x11.window;
  state_->previous = XSetErrorHandler(OnXError);
  state_->previousIo = XSetIOErrorHandler(OnIoError);
  XSetIOErrorExitHandler(state_->display, OnConnectionLost, state_.get());
  watched = state_.get();
  // The window's DestroyNotify reaches SDL's queue as a system event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11WindowWatch::~X11WindowWatch() {
  if (!state_) return;
  if (state_->disconnected) {
    // Whatever still calls Xlib on the dead connection must not end the process.
    XSetIOErrorExitHandler(state_->display, OnConnectionLost, nullptr);
  } else {
    XSetIOErrorHandler(state_->previousIo);
    // Errors still queued for the lost window arrive now, not after the handler is gone.
    XSync(state_->display, False);
  }
  SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
  XSetErrorHandler(state_->previous);
  watched = nullptr;
}

void X11WindowWatch::Observe(const SDL_Event& event) {
  if (!state_ || event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == state_->window && !state_->lost) {
    Log::Warning("the window was destroyed by another program: quitting");
    state_->lost = true;
  }
}

bool X11WindowWatch::lost() const {
  return state_ && state_->lost;
}

bool X11WindowWatch::disconnected() const {
  return state_ && state_->disconnected;
}

}  // namespace platform
