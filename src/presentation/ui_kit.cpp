/*
 * Makes the interface's widgets in code: the rounded sprites they are drawn with, and the rects,
 * cards, labels and buttons themselves. The builders stack: Rect creates the object, Panel and
 * Label add a graphic to a Rect, and Button puts a Label on a Panel. Sprites are shared: small
 * panels stretch one square made in the constructor, large ones draw on a cache keyed by size,
 * which the const builders fill as they go.
 */
#include "presentation/ui_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "presentation/button_effect.h"

namespace spindle::ui {

std::shared_ptr<platform::Sprite> RoundedSprite(int width, int height, float radius) {
  auto texture = std::make_shared<platform::Texture2D>(width, height, platform::Color::Clear());
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  auto alpha = [&](int x, int y) {
    // Alpha falls with the distance from the pixel's centre to the rectangle lying a radius inside
    // the edges. For 96 by 96 and radius 40, pixel (0, 0) is about 55.9 away and passes -15.4 to
    // ChannelByte, while (0, 48) is 39.5 away and passes 1. The radius must not exceed half of
    // either side, since std::clamp needs its bounds in order.
    const float cx = std::clamp(x + 0.5f, radius, w - radius);
    const float cy = std::clamp(y + 0.5f, radius, h - radius);
    const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
    return platform::ChannelByte(radius - d + 0.5f);
  };
  // White throughout, and the inside (no nearer an edge than the radius) all one alpha; only
  // the bands along the edges are worked out pixel by pixel.
  std::vector<uint8_t>& rgba = texture->mutableRgba();
  // The same formula at distance 0, so the fill agrees with alpha() on the inside.
  platform::FillPixels(rgba, platform::Color{1, 1, 1, radius + 0.5f});
  auto inside = [](int i, float size, float r) { return i + 0.5f >= r && i + 0.5f <= size - r; };
  // At width 96 and radius 40 these end as 40 and 56, x1 being one past the last inside column.
  // With no inside column both equal the width, and each row is worked out whole.
  int x0 = 0, x1 = width;  // the inside columns
  while (x0 < width && !inside(x0, w, radius)) ++x0;
  while (x1 > x0 && !inside(x1 - 1, w, radius)) --x1;
  auto set = [&](int x, int y) {
    rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
        alpha(x, y);
  };
  for (int y = 0; y < height; ++y) {
    if (!inside(y, h, radius)) {
      for (int x = 0; x < width; ++x) set(x, y);
      continue;
    }
    for (int x = 0; x < x0; ++x) set(x, y);
    for (int x = x1; x < width; ++x) set(x, y);
  }
  texture->Apply();
  return platform::Sprite::Whole(texture);
}

// Rounder corners than a card's suit the small widgets the square is mostly stretched over.
WidgetKit::WidgetKit(platform::Scene& scene) : scene_(scene), rounded_(RoundedSprite(96, 96, 40)) {}

platform::RectTransform* WidgetKit::Rect(platform::Transform& parent, const std::string& name,
                                         const Place& place) const {
  auto* rect = scene_.CreateObject(name, &parent)->AddComponent<platform::RectTransform>();
  rect->Place(place.anchor, place.position, place.size);
  return rect;
}

platform::GameObject* WidgetKit::Layer(platform::Transform& parent, const std::string& name) const {
  platform::RectTransform* rect = Rect(parent, name, {});
  rect->StretchToParent();
  return &rect->gameObject();
}

std::shared_ptr<platform::Sprite> WidgetKit::CardSprite(glm::vec2 size) const {
  // A quarter of the canvas resolution is sharp enough for a soft edge and cheap to draw.
  const std::pair<int, int> key{std::max(4, static_cast<int>(size.x / 4)),
                                std::max(4, static_cast<int>(size.y / 4))};
  // A miss inserts an empty pointer, which is then filled through this reference. Sizes that
  // truncate to the same key share the first one's sprite: 400 and 403 wide both give 100.
  std::shared_ptr<platform::Sprite>& sprite = cards_[key];
  const float corner = std::min({kCardCorner, size.x / 2, size.y / 2}) / 4;
  if (!sprite) sprite = RoundedSprite(key.first, key.second, corner);
  return sprite;
}

platform::Image* WidgetKit::Panel(platform::Transform& parent, const std::string& name,
                                  const Place& place, platform::Color color) const {
  auto* image = Rect(parent, name, place)->gameObject().AddComponent<platform::Image>();
  // The longer side decides, so a 600 by 100 strip counts as a card.
  const bool card = std::max(place.size.x, place.size.y) >= kLargeSide;
  image->sprite = card ? CardSprite(place.size) : rounded_;
  image->color = color;
  return image;
}

platform::Text* WidgetKit::Label(platform::Transform& parent, const std::string& name,
                                 const std::string& text, const Place& place, float fontSize,
                                 platform::Color color, bool bold) const {
  auto* label = Rect(parent, name, place)->gameObject().AddComponent<platform::Text>();
  label->text = text;
  label->fontSize = std::max(fontSize, kSmallestFont);
  label->bestFit = true;
  label->maxSize = label->fontSize;
  // A size of 84 may shrink to 42, but 40 stops at 28, not 20.
  label->minSize = std::max(fontSize * 0.5f, kSmallestFont);
  label->color = color;
  label->bold = bold;
  label->wrap = false;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->raycastTarget = false;
  return label;
}

platform::Button* WidgetKit::Button(platform::Transform& parent, const std::string& name,
                                    const std::string& caption, const Place& place,
                                    platform::Color color, float fontSize) const {
  platform::Image* face = Panel(parent, name, place, color);
  auto* button = face->gameObject().AddComponent<platform::Button>();
  button->targetGraphic = face;
  face->gameObject().AddComponent<ButtonEffect>();
  // A button 120 high gets 50; the cap of 64 takes over from a height of about 153.
  const float size = fontSize > 0 ? fontSize : std::floor(std::min(place.size.y * 0.42f, 64.0f));
  // The caption keeps a margin from the rounded ends.
  platform::Text* text = Label(face->transform(), "Caption", caption, {}, size, kCream, true);
  text->gameObject().GetComponent<platform::RectTransform>()->StretchToParent(
      {std::min(place.size.y * 0.15f, 16.0f), 0});
  return button;
}

}  // namespace spindle::ui
