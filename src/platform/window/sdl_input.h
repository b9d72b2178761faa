#pragma once

#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "platform/input/input.h"

namespace platform {

// Private to the window: turns SDL's events into the engine's input events. The mouse's left
// button is finger 0; SDL fingers get ids from 1. Positions are drawable pixels from the
// bottom-left.
class SdlInput {
 public:
  // The window in points and its drawable in pixels (more pixels than points on high-DPI
  // screens); mouse positions come in points.
  void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    scaleX_ = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    scaleY_ = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
  }
  // True when the event was input and went to `input`.
  bool Translate(const SDL_Event& event, Input& input);

  static Key MapKey(SDL_Keycode key);

 private:
  glm::vec2 FromWindow(int x, int y) const;
  int FingerId(SDL_FingerID id);

  float scaleX_ = 1, scaleY_ = 1;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  bool mouseDown_ = false;
  std::unordered_map<SDL_FingerID, int> fingers_;
  int nextFinger_ = 1;
};

}  // namespace platform
