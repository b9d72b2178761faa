#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "platform/render/color.h"
#include "platform/render/texture2d.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace spindle::ui_kit {

// The game's interface look, in canvas units of the 1080 × 1920 reference screen.
inline constexpr platform::Color kInk{0.25f, 0.14f, 0.08f, 1};
inline constexpr platform::Color kCream{1, 0.95f, 0.86f, 1};
inline constexpr platform::Color kGreen{0.24f, 0.58f, 0.32f, 1};
inline constexpr platform::Color kOrange{0.9f, 0.52f, 0.2f, 1};
inline constexpr platform::Color kWood{0.52f, 0.33f, 0.2f, 1};
inline constexpr platform::Color kDark{0.2f, 0.13f, 0.09f, 0.85f};

// A white rounded rectangle, tinted by the image that shows it: `width` × `height` pixels
// with corners of `radius`, made anew; without arguments, one 96-pixel square with 40-pixel
// corners, made once, which images stretch (rounder corners on small widgets suit buttons).
std::shared_ptr<platform::Sprite> RoundedSprite(int width, int height, float radius);
std::shared_ptr<platform::Sprite> RoundedSprite();

// A rect under `parent` anchored at `anchor` (both anchors), `position` from there, of `size`.
platform::GameObject* Rect(platform::Scene& scene, platform::GameObject& parent,
                           const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size);
platform::Image* Panel(platform::Scene& scene, platform::GameObject& parent,
                       const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, platform::Color color);
platform::Text* Label(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                      const std::string& text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      float fontSize, platform::Color color = kInk, bool bold = false);
// A rounded button with a centred bold label.
platform::Button* MakeButton(platform::Scene& scene, platform::GameObject& parent,
                             const std::string& name, const std::string& label, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, platform::Color color);

}  // namespace spindle::ui_kit
