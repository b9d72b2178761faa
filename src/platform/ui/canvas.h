#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "platform/scene/component.h"

namespace platform {

class Scene;
struct Screen;

// The root of a widget tree, drawn over the 3D scene and filling the screen. Widgets are laid
// out in canvas units: the reference resolution's pixels, mapped to the screen by the scale
// factor, so a layout made for 1080x1920 fits any portrait window. A canvas under another
// canvas is just a rect of its parent (its sort order is not used).
class Canvas : public Component {
 public:
  enum class ScaleMode {
    ConstantPixelSize,   // scale factor = constantScaleFactor
    MatchWidthOrHeight,  // blends the width and height ratios by matchWidthOrHeight
    Expand,              // the whole reference resolution stays on screen (smaller ratio)
    Shrink,              // the reference resolution covers the screen (larger ratio)
  };

  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  ScaleMode scaleMode = ScaleMode::Expand;
  // 0 follows the width, 1 the height; blended on a log scale so that 0.5 is fair to both.
  float matchWidthOrHeight = 0;
  float constantScaleFactor = 1;
  // Canvases draw in increasing sort order (later on top and hit first); equal orders keep
  // the order in which they were enabled.
  int sortOrder = 0;

  static float ScaleFactorFor(const Canvas& canvas, const Screen& screen);
  float scaleFactor() const;  // screen pixels per canvas unit, on the engine's screen
  glm::vec2 size() const;     // the screen in canvas units
  glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / scaleFactor(); }
  // True when no ancestor has a canvas.
  bool isRoot() const;

  // The live root canvases of `scene`, bottom first (the drawing order).
  static std::vector<Canvas*> RootCanvases(const Scene& scene);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
