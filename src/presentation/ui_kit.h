#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
class RectTransform;
class Scene;
}  // namespace platform

namespace spindle::ui {

// The game's interface look. Lengths are canvas units of the 1080 × 1920 reference screen.
inline constexpr platform::Color kInk{0.30f, 0.18f, 0.09f, 1};      // text on light cards
inline constexpr platform::Color kCream{1, 0.95f, 0.86f, 1};        // cards, text on dark
inline constexpr platform::Color kGreen{0.28f, 0.68f, 0.31f, 1};    // going on
inline constexpr platform::Color kOrange{0.96f, 0.56f, 0.10f, 1};   // what money or a video buys
inline constexpr platform::Color kWood{0.52f, 0.31f, 0.16f, 1};     // headers, quiet controls
inline constexpr platform::Color kDark{0.2f, 0.13f, 0.09f, 0.85f};  // chips over the scene
inline constexpr platform::Color kQuiet{0.60f, 0.46f, 0.33f, 1};    // secondary controls
inline constexpr platform::Color kGold{0.80f, 0.47f, 0.02f, 1};     // cash figures

// No text is drawn smaller: 14 pixels on a 540-pixel-wide phone, and as much more on a larger
// screen as everything else.
inline constexpr float kSmallestFont = 28;

// Where a widget goes in its parent: `anchor` is both anchors (a fraction of the parent's
// rect), `position` the offset from there, `size` its size.
struct Place {
  glm::vec2 anchor{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100.0f};
};

// A white rounded rectangle, tinted by the image that shows it: `width` × `height` pixels
// with corners of `radius`.
std::shared_ptr<platform::Sprite> RoundedSprite(int width, int height, float radius);

// Builds widgets in one scene, all with the same look. Every panel of the game is made with
// one of these; the kit holds nothing the widgets need after they are built.
class WidgetKit {
 public:
  explicit WidgetKit(platform::Scene& scene);

  platform::Scene& scene() const { return scene_; }

  // An empty rect: a group to place other widgets in.
  platform::RectTransform* Rect(platform::Transform& parent, const std::string& name,
                                const Place& place) const;
  // An empty rect that fills its parent.
  platform::GameObject* Layer(platform::Transform& parent, const std::string& name) const;
  // A rounded card of `color`: small ones (buttons, chips) round off into pills, large ones
  // (cards, strips) keep corners of kCardCorner.
  platform::Image* Panel(platform::Transform& parent, const std::string& name, const Place& place,
                         platform::Color color) const;
  // Centred text on one line, shrunk (down to half its size, never below kSmallestFont) until
  // it fits its rect. Takes no touches: the card or the button beneath does.
  platform::Text* Label(platform::Transform& parent, const std::string& name,
                        const std::string& text, const Place& place, float fontSize,
                        platform::Color color = kInk, bool bold = true) const;
  // A rounded button of `color` with a centred cream caption (sized to the button unless
  // `fontSize` is given), that clicks when tapped. Its touch area is exactly its card.
  platform::Button* Button(platform::Transform& parent, const std::string& name,
                           const std::string& caption, const Place& place, platform::Color color,
                           float fontSize = 0) const;

 private:
  static constexpr float kCardCorner = 36;  // canvas units
  static constexpr float kLargeSide = 240;  // from here on a widget is a card

  std::shared_ptr<platform::Sprite> CardSprite(glm::vec2 size) const;

  platform::Scene& scene_;
  // One stretched rounded square serves every small widget of this scene.
  std::shared_ptr<platform::Sprite> rounded_;
  // Cards' sprites by size (in quarter canvas units), made once each.
  mutable std::map<std::pair<int, int>, std::shared_ptr<platform::Sprite>> cards_;
};

}  // namespace spindle::ui
