#pragma once

#include <memory>

struct SDL_Window;
union SDL_Event;

namespace platform {

// Notices when another program destroys the game's X11 window (xdotool windowclose, a window
// manager going down with its frames) or the connection to the display goes (the server
// ends, xkill): the game then quits as if the window were closed, instead of Xlib ending the
// process on the errors that follow. Does nothing for windows on other video drivers.
class X11WindowWatch {
 public:
  explicit X11WindowWatch(SDL_Window* window);
  ~X11WindowWatch();
  X11WindowWatch(const X11WindowWatch&) = delete;
  X11WindowWatch& operator=(const X11WindowWatch&) = delete;

  // Looks at a system event that SDL passed on (SDL_SYSWMEVENT).
  void Observe(const SDL_Event& event);
  // True once the window is gone.
  bool lost() const;
  // True once the display's connection is gone too: the window must not be torn down
  // through it (SDL would wait forever for the server's answer).
  bool disconnected() const;

  struct State;  // Xlib's side, in the .cpp

 private:
  std::unique_ptr<State> state_;
};

}  // namespace platform
