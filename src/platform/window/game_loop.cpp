#include "platform/window/game_loop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine.h"
#include "platform/gl/egl_context.h"
#include "platform/gl/gl_backend.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_backend.h"
#include "platform/render/render_system.h"
#include "platform/render/texture2d.h"
#include "platform/window/screenshot_requests.h"
#include "platform/window/sdl_input.h"
#include "platform/window/x11_window_watch.h"

namespace platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

bool SaveScreen(Graphics& graphics, const std::filesystem::path& path) {
  auto frame = graphics.Capture(nullptr);
  if (!frame) {
    Log::Error("cannot read the frame back for {}", path.string());
    return false;
  }
  return SavePng(*frame, path);
}

// Saves the frame just drawn for every request made since the last one. False when one failed.
bool SaveRequested(Graphics& graphics, ScreenshotRequests* requests, bool pixels) {
  if (!requests) return true;
  bool ok = true;
  for (const std::filesystem::path& path : requests->TakePending()) {
    if (!pixels) Log::Error("no screenshot without GL: {}", path.string());
    const bool saved = pixels && SaveScreen(graphics, path);
    requests->Report(path, saved);
    ok = ok && saved;
  }
  return ok;
}

// Owns SDL's video and the window with its context for the length of a run.
class Window {
 public:
  ~Window() {
    // With the display's connection gone there is nothing left to tear down on its side.
    const bool disconnected = watch_ && watch_->disconnected();
    if (context_ && !disconnected) SDL_GL_DeleteContext(context_);
    if (window_ && !disconnected) SDL_DestroyWindow(window_);
    watch_.reset();  // after the window: destroying a lost one raises errors too
    if (videoStarted_ && !disconnected) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Open(const WindowOptions& options) {
    // The window maps the mouse and the fingers itself: no synthetic events either way.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      Log::Error("cannot start SDL video: {}", SDL_GetError());
      return false;
    }
    videoStarted_ = true;
#ifdef __EMSCRIPTEN__
    // WebGL 2: OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Error("cannot open a {}x{} window: {}", options.width, options.height, SDL_GetError());
      return false;
    }
    watch_ = std::make_unique<X11WindowWatch>(window_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      Log::Error("cannot make a GL 3.3 core context: {}", SDL_GetError());
      return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    return true;
  }

  // The drawable's size in pixels, and the window's in points.
  void Sizes(int& windowW, int& windowH, int& drawableW, int& drawableH) const {
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &drawableW, &drawableH);
  }
  void Swap() { SDL_GL_SwapWindow(window_); }
  // The display's pixels per inch (160, a phone's baseline, when the system does not say).
  float Dpi() const {
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0)
      return 160;
    return dpi;
  }
  bool vsync() const { return vsync_; }
  // True once another program has destroyed the window.
  bool Lost(const SDL_Event* event = nullptr) {
    if (event) watch_->Observe(*event);
    return watch_->lost();
  }

 private:
  std::unique_ptr<X11WindowWatch> watch_;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool videoStarted_ = false;
  bool vsync_ = false;
};

// Frames at 60 Hz: vsync when the swap really waits for it (not under Xvfb), sleeping to the
// next 1/60 s otherwise. The first frames measure which it is.
class Pacer {
 public:
  using Clock = std::chrono::steady_clock;
  explicit Pacer(bool vsync) : trustVsync_(vsync), next_(Clock::now()) {}

  void AfterSwap(Clock::duration swapTime) {
    if (trustVsync_ && measured_ < 30) {
      ++measured_;
      if (swapTime < std::chrono::milliseconds(4)) ++fastSwaps_;
      if (measured_ == 30 && fastSwaps_ > 20) trustVsync_ = false;
    }
    const auto now = Clock::now();
    if (trustVsync_ && measured_ >= 30) {
      next_ = now;
      return;
    }
    next_ +=
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    if (next_ < now - std::chrono::milliseconds(100)) next_ = now;  // after a stall: no catch-up
    std::this_thread::sleep_until(next_);
  }

 private:
  bool trustVsync_;
  int measured_ = 0, fastSwaps_ = 0;
  Clock::time_point next_;
};

}  // namespace

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool real = driver && std::string(driver) != "offscreen" && std::string(driver) != "dummy";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return real;
}

std::optional<std::pair<int, int>> ParseSize(const std::string& text) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return std::nullopt;
  try {
    size_t used = 0;
    const int w = std::stoi(text.substr(0, x), &used);
    if (used != x) return std::nullopt;
    const std::string rest = text.substr(x + 1);
    const int h = std::stoi(rest, &used);
    if (used != rest.size() || !ScreenSizeAllowed(w, h)) return std::nullopt;
    return std::pair{w, h};
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

namespace {

// The windowed run's frames, one Step at a time: the desktop loops over them, the browser
// calls one each time it shows a frame.
class WindowedFrames {
 public:
  WindowedFrames(Engine& engine, Window& window, const WindowOptions& options)
      : engine_(engine), window_(window), options_(options), pacer_(window.vsync()) {}
  WindowedFrames(const WindowedFrames&) = delete;
  WindowedFrames& operator=(const WindowedFrames&) = delete;

  // One frame: the events, the game, the swap. False once the run is over.
  bool Step() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (input_.Translate(event, options_.frameSeconds ? ignored_ : engine_.input())) continue;
      if (event.type == SDL_QUIT || window_.Lost(&event)) engine_.Quit();
      if (event.type != SDL_WINDOWEVENT) continue;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          engine_.Quit();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          engine_.SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          engine_.SetPaused(false);
          break;
        default:
          break;
      }
    }
    ignored_.BeginFrame();  // dropped
    if (window_.Lost()) engine_.Quit();
    if (engine_.hasQuit()) return false;
    if (engine_.application().quitRequested()) {
      engine_.Quit();
      return false;
    }
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.Sizes(ww, wh, dw, dh);
    input_.SetSizes(ww, wh, dw, dh);
    if (dw > 0 && dh > 0 && (engine_.screen().width != dw || engine_.screen().height != dh)) {
      engine_.screen().Resize(dw, dh);
      engine_.screen().dpi = window_.Dpi();
    }

    const auto now = Pacer::Clock::now();
    const double seconds = options_.frameSeconds ? options_.frameSeconds()
                           : frame_ == 0         ? kFrameSeconds
                                                 : std::chrono::duration<double>(now - last_).count();
    last_ = now;
    engine_.Frame(seconds);
    if (options_.afterFrame) options_.afterFrame();
    ++frame_;
    if (!SaveRequested(engine_.graphics(), options_.screenshots, true)) exitCode_ = 1;
    if (options_.frames > 0 && frame_ >= options_.frames) {
      if (!options_.screenshotPath.empty() && !SaveScreen(engine_.graphics(), options_.screenshotPath))
        exitCode_ = 1;
      window_.Swap();
      engine_.Quit();
      return false;
    }
    const auto swapStart = Pacer::Clock::now();
    window_.Swap();
#ifndef __EMSCRIPTEN__  // the browser paces its frames itself
    pacer_.AfterSwap(Pacer::Clock::now() - swapStart);
#endif
    return true;
  }

  int exitCode() const { return exitCode_; }

 private:
  Engine& engine_;
  Window& window_;
  const WindowOptions options_;
  SdlInput input_;
  Input ignored_;  // what the window reports while a replay feeds the game
  Pacer pacer_;
  Pacer::Clock::time_point last_ = Pacer::Clock::now();
  int frame_ = 0;
  int exitCode_ = 0;
};

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
  // On the heap: in the browser the frames go on after this function's stack is gone.
  struct Run {
    Window window;
    std::optional<RenderSystem> renderer;
    std::optional<WindowedFrames> frames;
  };
  auto run = std::make_unique<Run>();
  if (!run->window.Open(options)) return 1;
  auto backend = gl::CreateGlBackend({.offscreenScreen = false});
  if (!backend) return 1;
  run->renderer.emplace(engine, std::move(backend));
  engine.application().urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
  WindowedFrames& frames = run->frames.emplace(engine, run->window, options);
#ifdef __EMSCRIPTEN__
  // The page owns the loop: a frame each time the browser draws. This call does not return.
  run.release();
  emscripten_set_main_loop_arg([](void* step) { static_cast<WindowedFrames*>(step)->Step(); },
                               &frames, 0, true);
#endif
  while (frames.Step()) {
  }
  engine.application().urlOpener = nullptr;
  const int exitCode = frames.exitCode();
  run->frames.reset();
  run->renderer.reset();
  return exitCode;
}

int RunOffscreen(Engine& engine, const OffscreenOptions& options) {
  std::string error;
  auto context = gl::EglContext::CreateSurfaceless(&error);
  std::unique_ptr<RenderBackend> backend;
  if (context) backend = gl::CreateGlBackend({.offscreenScreen = true});
  if (!backend) {
    Log::Warning("no GL without a display ({}); running headless", error);
    backend = std::make_unique<HeadlessBackend>();
  }
  const bool pixels = backend->drawsPixels();
  engine.screen().Resize(options.width, options.height);
  int exitCode = 0;
  {
    RenderSystem renderer(engine, std::move(backend));
    const int limit = options.untilQuit ? options.frames : std::max(options.frames, 1);
    const auto frameTime = std::chrono::duration_cast<Pacer::Clock::duration>(
        std::chrono::duration<double>(kFrameSeconds));
    auto next = Pacer::Clock::now();
    for (int frame = 1; (limit <= 0 || frame <= limit) && !engine.hasQuit(); ++frame) {
      renderer.drawing = !options.drawFrame || options.drawFrame();
      engine.Frame(options.frameSeconds ? options.frameSeconds() : kFrameSeconds);
      if (options.afterFrame) options.afterFrame();
      if (!SaveRequested(engine.graphics(), options.screenshots, pixels)) exitCode = 1;
      if (engine.application().quitRequested()) engine.Quit();
      if (!options.realTime) continue;
      // After a slow frame no racing to catch up: the game's sounds would be cut short.
      next = std::max(next + frameTime, Pacer::Clock::now());
      std::this_thread::sleep_until(next);
    }
    if (!options.screenshotPath.empty()) {
      if (!pixels) {
        Log::Error("no screenshot without GL: {}", options.screenshotPath.string());
        exitCode = 1;
      } else if (!SaveScreen(engine.graphics(), options.screenshotPath)) {
        exitCode = 1;
      }
    }
  }
  return exitCode;
}

}  // namespace platform
