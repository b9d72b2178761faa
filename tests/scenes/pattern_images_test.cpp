#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/render/texture2d.h"
#include "scenes/game_content.h"
#include "scenes/pattern_library.h"

namespace {

using platform::Color;

constexpr int kPixelsPerUnit = 64;  // as the library draws them

// The silhouette's upper half worked out pixel by pixel, every pixel through the full rim
// test: what the library's drawing, which settles the plain fill in bulk, must match byte
// for byte.
std::vector<uint8_t> ReferenceHalf(const std::vector<glm::vec2>& profile,
                                   const spindle::BlankSize& blank) {
  const int w = static_cast<int>(blank.width * kPixelsPerUnit);
  const int h = static_cast<int>(std::ceil(blank.height * kPixelsPerUnit)) + 4;
  platform::Texture2D texture(w, h, Color::Clear());
  const float rim = 3.0f;
  const Color fill{1, 1, 1, 0.3f}, edge{0.22f, 0.12f, 0.06f, 1};
  std::vector<float> radius(static_cast<size_t>(w));
  for (int px = 0; px < w; ++px)
    radius[static_cast<size_t>(px)] =
        spindle::RadiusAt(profile, -blank.width / 2 + (px + 0.5f) / kPixelsPerUnit) *
        kPixelsPerUnit;
  for (int px = 0; px < w; ++px) {
    const float r = radius[static_cast<size_t>(px)];
    for (int row = 0; row < h; ++row) {
      const float y = row + 0.5f;
      if (y > r + rim) continue;
      float d = std::fabs(r - y);
      for (int k = -3; k <= 3; ++k) {
        const float rq = radius[static_cast<size_t>(std::clamp(px + k, 0, w - 1))];
        if (y <= std::max(r, rq) && y >= std::min(r, rq)) d = std::min(d, std::fabs(float(k)));
      }
      if (px < rim || px >= w - rim) d = std::min(d, std::min<float>(px, w - 1 - px));
      const float a = std::clamp(rim - d, 0.0f, 1.0f);
      Color c = y <= r ? fill : Color::Clear();
      c = {c.r + (edge.r - c.r) * a, c.g + (edge.g - c.g) * a, c.b + (edge.b - c.b) * a,
           c.a + (edge.a - c.a) * a};
      texture.SetPixel(px, row, c);
    }
  }
  return texture.rgba();
}

std::vector<uint8_t> Flipped(const platform::Texture2D& texture) {
  const size_t row = static_cast<size_t>(texture.width()) * 4;
  std::vector<uint8_t> out(texture.rgba().size());
  for (int y = 0; y < texture.height(); ++y)
    std::copy_n(texture.rgba().begin() + static_cast<std::ptrdiff_t>(y * row), row,
                out.end() - static_cast<std::ptrdiff_t>((y + 1) * row));
  return out;
}

// Both halves of every pattern of the game, and shapes that reach the blank's top, its
// thinnest radius and straight steps (the steep sides take the rim from neighbouring columns).
TEST(PatternImagesTest, HalvesMatchThePixelByPixelDrawing) {
  std::string error;
  const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
  ASSERT_TRUE(content) << error;
  const spindle::BlankSize blank = content->blank;
  std::vector<spindle::PatternOutline> patterns = content->patterns;
  const float half = blank.width / 2;
  const std::vector<std::vector<glm::vec2>> shapes = {
      {{-half, blank.height}, {half, blank.height}},
      {{-half, spindle::kMinimumRadius}, {half, spindle::kMinimumRadius}},
      {{-half, 1}, {-1, 1}, {-0.999f, 2.2f}, {1, 2.2f}, {1.001f, 0.4f}, {half, 0.4f}},
  };
  for (const auto& shape : shapes)
    patterns.push_back(spindle::MakePatternOutline("shape", shape, blank));
  for (const spindle::PatternOutline& pattern : patterns) {
    SCOPED_TRACE(pattern.name);
    const std::vector<uint8_t> expected = ReferenceHalf(pattern.profile, blank);
    EXPECT_TRUE(pattern.upperHalf->rgba() == expected);
    EXPECT_TRUE(Flipped(*pattern.lowerHalf) == expected);
  }
}

}  // namespace
