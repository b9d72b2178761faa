/*
 * Builds interface pieces in layers, each function adding one component to what the one below it
 * returns. Rect makes a placed object, Panel and Label put an image or a text on it, and
 * MakeButton joins a Panel with a Label child. Panels share one white sprite and differ by the
 * tint of their image.
 */
#include "scenes/ui_kit.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"

namespace spindle::ui_kit {

// Needs a `radius` of at most half the shorter side, since std::clamp requires its low bound not
// to exceed its high one.
std::shared_ptr<platform::Sprite> RoundedSprite(int width, int height, float radius) {
  auto texture = std::make_shared<platform::Texture2D>(width, height, platform::Color::Clear());
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The pixel's centre is clamped to the inner rectangle that lies `radius` inside the edges,
      // so `d` is zero in the middle and grows towards the border.
      const float cx = std::clamp(x + 0.5f, radius, w - radius);
      const float cy = std::clamp(y + 0.5f, radius, h - radius);
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      // Alpha falls from 1 to 0 over one pixel around the outline, which smooths the edge. With
      // size 96 and radius 40, pixel (0, 48) has d = 39.5 and alpha 1, while the corner pixel (0,
      // 0) has d of about 55.9 and alpha 0.
      texture->SetPixel(x, y, {1, 1, 1, std::clamp(radius - d + 0.5f, 0.0f, 1.0f)});
    }
  texture->Apply();
  return platform::Sprite::Whole(texture);
}

std::shared_ptr<platform::Sprite> RoundedSprite() {
  // Built at the first call and then shared, so a change to this sprite would show on each panel
  // that uses it.
  static const std::shared_ptr<platform::Sprite> sprite = RoundedSprite(96, 96, 40);
  return sprite;
}

platform::GameObject* Rect(platform::Scene& scene, platform::GameObject& parent,
                           const std::string& name, glm::vec2 anchor, glm::vec2 position,
                           glm::vec2 size) {
  platform::GameObject* object = scene.CreateObject(name, &parent.transform());
  object->AddComponent<platform::RectTransform>()->Place(anchor, position, size);
  return object;
}

platform::Image* Panel(platform::Scene& scene, platform::GameObject& parent,
                       const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       glm::vec2 size, platform::Color color) {
  auto* image = Rect(scene, parent, name, anchor, position, size)->AddComponent<platform::Image>();
  image->sprite = RoundedSprite();
  image->color = color;
  return image;
}

platform::Text* Label(platform::Scene& scene, platform::GameObject& parent, const std::string& name,
                      const std::string& text, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                      float fontSize, platform::Color color, bool bold) {
  auto* label = Rect(scene, parent, name, anchor, position, size)->AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->bold = bold;
  label->alignment = platform::TextAnchor::MiddleCenter;
  // Keeps the text from taking touches meant for the graphic under it, such as a button's panel.
  label->raycastTarget = false;
  return label;
}

platform::Button* MakeButton(platform::Scene& scene, platform::GameObject& parent,
                             const std::string& name, const std::string& label, glm::vec2 anchor,
                             glm::vec2 position, glm::vec2 size, platform::Color color) {
  platform::Image* image = Panel(scene, parent, name, anchor, position, size, color);
  auto* button = image->gameObject().AddComponent<platform::Button>();
  button->targetGraphic = image;
  platform::GameObject& object = image->gameObject();
  // The font follows the button's height up to a cap: a height of 100 gives 42, a height of 160
  // would give 67.2 and gets 64.
  platform::Text* text = Label(scene, object, "Label", label, {0.5f, 0.5f}, {0, 0}, size,
                               std::min(size.y * 0.42f, 64.0f), kCream, true);
  // Replaces the centred placement passed to Label just above.
  text->gameObject().GetComponent<platform::RectTransform>()->StretchToParent();
  return button;
}

}  // namespace spindle::ui_kit
