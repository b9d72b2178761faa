#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/color.h"

namespace platform {
class Button;
class Camera;
class Engine;
class GameObject;
}  // namespace platform

namespace spindle {
class WoodShapeController;
}

namespace spindle::autoplay {

// A colour the picker offers, and the button that picks it.
struct Swatch {
  const platform::Button* button = nullptr;
  platform::Color color;
};

// What the bot's hands see of a lathe on the screen, whichever level driver runs it: where a
// finger lands, the chisel in hand, the piece, the pickers. Only looks; never changes the game.
// Each scene's view says where its own things are.
class LatheView {
 public:
  explicit LatheView(platform::Engine& engine) : engine_(engine) {}
  virtual ~LatheView() = default;

  // Where to press `button` (its centre, in pixels) when it is shown and is what a finger
  // there would hit; nothing otherwise (hidden, covered, or its panel takes no touches).
  std::optional<glm::vec2> PressPoint(const platform::Button* button) const;
  // True when a finger pressed at `pixel` would land on no widget.
  bool FreeAt(glm::vec2 pixel) const;
  glm::vec2 screenSize() const;
  // The drag plane (the lathe's plane, z = 0) point under a screen pixel, as the tools map a
  // finger.
  glm::vec2 ToWorld(glm::vec2 pixel) const;
  // Screen pixels per world unit in the drag plane, per axis.
  glm::vec2 PixelsPerUnit() const;

  virtual const platform::Camera* camera() const = 0;
  virtual const WoodShapeController* wood() const = 0;
  // The chisel in hand: its position in the lathe's plane (the origin when there is none).
  virtual glm::vec2 chiselPosition() const = 0;
  // The brush's side on screen, as its stamps show it.
  virtual float brushPixels() const = 0;
  // The colours and decals the pickers show now.
  virtual std::vector<Swatch> ColorSwatches() const = 0;
  virtual std::vector<const platform::Button*> DecalButtons() const = 0;

 protected:
  platform::Engine& engine_;
};

// A chisel's outline in its local space, as its polygon collider holds it.
std::vector<glm::vec2> ChiselOutlineOf(const platform::GameObject& chisel);

}  // namespace spindle::autoplay
