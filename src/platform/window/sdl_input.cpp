/*
 * Turns SDL mouse, touch and key events into InputEvents pushed to the Input that the caller
 * passes. Translate picks the case and uses the helpers for positions, finger ids and keys.
 * Positions rest on the sizes last given to SetSizes, while the held button and the finger map
 * carry over from one event to the next.
 */
#include "platform/window/sdl_input.h"

namespace platform {

// Scales points to pixels, then flips y, as SDL counts it from the top. With a 540x960 window on a
// 1080x1920 drawable, (100, 200) becomes (200, 1520).
glm::vec2 SdlInput::FromWindow(int x, int y) const {
  return {static_cast<float>(x) * scaleX_,
          static_cast<float>(drawableHeight_) - static_cast<float>(y) * scaleY_};
}

// An id stays with its finger until Translate erases it on lift. If fingers 1 and 2 are down and 1
// lifts, the next new finger gets 3, not 1.
int SdlInput::FingerId(SDL_FingerID id) {
  auto it = fingers_.find(id);
  if (it != fingers_.end()) return it->second;
  return fingers_[id] = nextFinger_++;
}

Key SdlInput::MapKey(SDL_Keycode key) {
  // The casts need Key's letters and digits to have their ASCII values, and F1 to F12 to be
  // consecutive.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>('a' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<Key>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // a phone's back button
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return Key::Control;
    default:
      return Key::Unknown;
  }
}

bool SdlInput::Translate(const SDL_Event& event, Input& input) {
  using Kind = InputEvent::Kind;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Mouse events that SDL makes from touches are skipped, or one touch would also arrive as
      // finger 0.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return false;
      mouseDown_ = true;
      input.Push({Kind::FingerDown, 0, FromWindow(event.button.x, event.button.y)});
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT ||
          !mouseDown_)
        return false;
      mouseDown_ = false;
      input.Push({Kind::FingerUp, 0, FromWindow(event.button.x, event.button.y)});
      return true;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      const glm::vec2 p = FromWindow(event.motion.x, event.motion.y);
      input.Push({mouseDown_ ? Kind::FingerMove : Kind::PointerMove, 0, p});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions come normalised to the window, top-left origin.
      const glm::vec2 p{event.tfinger.x * static_cast<float>(drawableWidth_),
                        (1 - event.tfinger.y) * static_cast<float>(drawableHeight_)};
      const int id = FingerId(event.tfinger.fingerId);
      const Kind kind = event.type == SDL_FINGERDOWN ? Kind::FingerDown
                        : event.type == SDL_FINGERUP ? Kind::FingerUp
                                                     : Kind::FingerMove;
      input.Push({kind, id, p});
      // Erased only after the push, so the lift carries the same id as the press.
      if (event.type == SDL_FINGERUP) fingers_.erase(event.tfinger.fingerId);
      // Numbering restarts only with no finger down, so no id in use is given out twice.
      if (fingers_.empty()) nextFinger_ = 1;
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats count as handled but push nothing: a held key gives one KeyDown.
      if (event.key.repeat) return true;
      const Key key = MapKey(event.key.keysym.sym);
      if (key == Key::Unknown) return false;
      InputEvent e{event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp};
      e.key = key;
      input.Push(e);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
