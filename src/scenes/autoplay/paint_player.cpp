#include "scenes/autoplay/paint_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/geometric.hpp>

#include "painting/color_extension.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "turning/wood_shape_controller.h"

namespace spindle::autoplay {
namespace {

constexpr int kUprightFrames = 75;       // the piece turns upright in a second; then a little more
constexpr int kStrokeFrames = 24;        // one stroke across the piece
constexpr int kTurnFrames = 60 * 9 / 2;  // about one turn at 80 degrees a second
constexpr float kStrokeReach = 0.8f;     // of the piece's radius, either side of its axis
// The band's strokes, in brush sizes above and below the middle.
constexpr float kBandRows[] = {-0.6f, 0.0f, 0.6f};
constexpr float kDecalOffset = 2.2f;  // brush sizes above and below the middle

float Hue(platform::Color c, float& saturation, float& value) {
  const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  value = hi;
  saturation = hi > 0 ? (hi - lo) / hi : 0;
  if (hi == lo) return 0;
  float h;
  if (hi == c.r)
    h = (c.g - c.b) / (hi - lo);
  else if (hi == c.g)
    h = 2 + (c.b - c.r) / (hi - lo);
  else
    h = 4 + (c.r - c.g) / (hi - lo);
  return std::fmod(h * 60 + 360, 360.0f);
}

std::string Hex(platform::Color c) {
  const Color4B b = ColorExtension::ToColor4B(c);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", b.r, b.g, b.b);
  return text;
}

}  // namespace

bool IsMarkerColor(platform::Color color) {
  float saturation = 0, value = 0;
  const float hue = Hue(color, saturation, value);
  // The sky background sits near 210 degrees: keep clear of it.
  return hue >= 222 && hue <= 300 && saturation >= 0.5f && value >= 0.4f;
}

void PaintPlayer::StartStage() {
  step_ = Step::PickColor;
  paintedHex_.clear();
  decals_ = 0;
  trouble_.clear();
}

bool PaintPlayer::PieceOnScreen(glm::vec2& middle, float& radius, glm::vec2& along) const {
  const WoodShapeController* wood = view_.wood();
  const platform::Camera* camera = view_.camera();
  if (!wood || !camera || wood->Edge().size() < 2) return false;
  const std::vector<glm::vec2>& edge = wood->Edge();
  const float mid = (edge.front().x + edge.back().x) / 2;
  float r = 0;
  for (size_t i = 1; i < edge.size(); ++i)
    if ((edge[i - 1].x - mid) * (edge[i].x - mid) <= 0) r = std::max(r, edge[i].y);
  const glm::vec3 axis = wood->transform().TransformPoint({mid, 0, 0});
  const glm::vec3 centre = camera->WorldToScreenPoint(axis);
  const glm::vec3 side = camera->WorldToScreenPoint(axis + glm::vec3(r, 0, 0));
  const glm::vec3 onward =
      camera->WorldToScreenPoint(wood->transform().TransformPoint({mid + 1, 0, 0}));
  middle = {centre.x, centre.y};
  radius = std::abs(side.x - centre.x);
  along = glm::vec2(onward.x - centre.x, onward.y - centre.y);
  if (glm::length(along) < 1e-3f) return false;
  along = glm::normalize(along);
  // Up the piece, or to the right when it lies flat.
  if (along.y < 0 || (along.y == 0 && along.x < 0)) along = -along;
  return radius > 2;
}

bool PaintPlayer::PaintColors(platform::ScriptedInput& script, int phaseFrames) {
  if (phaseFrames < kUprightFrames) return false;
  switch (step_) {
    case Step::PickColor: {
      std::vector<Swatch> markers;
      for (const Swatch& swatch : view_.ColorSwatches())
        if (IsMarkerColor(swatch.color)) markers.push_back(swatch);
      if (markers.empty()) {
        trouble_ = "the colour picker offers no blue or purple";
        step_ = Step::Done;
        return true;
      }
      auto pick = markers.front();
      for (const auto& m : markers)
        if (!lastColor_ || !(m.color == *lastColor_)) {
          pick = m;
          break;
        }
      const auto press = view_.PressPoint(pick.button);
      if (!press) return false;  // still scrolling in, or covered: look again
      script.Tap(0, *press).Wait(1);
      lastColor_ = pick.color;
      paintedHex_ = Hex(pick.color);
      step_ = Step::Paint;
      return false;
    }
    case Step::Paint: {
      glm::vec2 middle, along;
      float radius = 0;
      if (!PieceOnScreen(middle, radius, along)) {
        trouble_ = "the piece is not on the screen";
        step_ = Step::Done;
        return true;
      }
      // Back and forth across the front while the piece turns once under the brush, one row
      // of the band after another along the axis.
      const glm::vec2 across = glm::vec2(along.y, -along.x) * (radius * kStrokeReach);
      const float brush = view_.brushPixels();
      const int strokes = kTurnFrames / kStrokeFrames;
      for (float row : kBandRows) {
        const glm::vec2 centre = middle + along * (row * brush);
        script.Press(0, centre - across);
        for (int i = 0; i < strokes; ++i)
          script.Drag(0, i % 2 == 0 ? centre + across : centre - across, kStrokeFrames);
        script.Release(0);
      }
      step_ = Step::PickDecal;
      return false;  // done once the strokes have played out
    }
    case Step::PickDecal:
    case Step::Stamp:
    case Step::Done:
      break;
  }
  return true;
}

bool PaintPlayer::StampDecals(platform::ScriptedInput& script, int phaseFrames) {
  constexpr int kSettleFrames = 10;
  if (phaseFrames < kSettleFrames) return false;
  switch (step_) {
    case Step::PickColor:
    case Step::Paint:
      step_ = Step::PickDecal;
      return false;
    case Step::PickDecal: {
      const auto shown = view_.DecalButtons();
      if (shown.empty()) {
        step_ = Step::Done;
        return true;
      }
      const auto press = view_.PressPoint(shown.front());
      if (!press) return false;
      script.Tap(0, *press).Wait(1);
      step_ = Step::Stamp;
      return false;
    }
    case Step::Stamp: {
      glm::vec2 middle, along;
      float radius = 0;
      if (PieceOnScreen(middle, radius, along))
        for (float side : {1.0f, -1.0f}) {
          const glm::vec2 at = middle + along * (side * kDecalOffset * view_.brushPixels());
          if (!view_.FreeAt(at)) continue;
          script.Tap(0, at).Wait(2);
          ++decals_;
        }
      step_ = Step::Done;
      return false;  // done once the taps have played out
    }
    case Step::Done:
      break;
  }
  return true;
}

}  // namespace spindle::autoplay
