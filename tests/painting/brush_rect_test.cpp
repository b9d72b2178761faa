#include "painting/brush_rect.h"

#include <gtest/gtest.h>

namespace {

struct BrushCase {
  const char* what;
  glm::vec2 pointer;
  glm::vec4 rect, clamp;
};

// A 50-pixel brush on a 500 × 1000 screen: the rect keeps its size wherever it lands; only the
// clamp is cut to the screen.
TEST(BrushRectTest, RectKeepsItsSizeAndTheClampIsCutToTheScreen) {
  const BrushCase cases[] = {
      {"middle", {250, 500}, {0.45f, 0.475f, 0.1f, 0.05f}, {0.45f, 0.475f, 0.55f, 0.525f}},
      {"left edge", {0, 500}, {-0.05f, 0.475f, 0.1f, 0.05f}, {0, 0.475f, 0.05f, 0.525f}},
      {"top right", {500, 990}, {0.95f, 0.965f, 0.1f, 0.05f}, {0.95f, 0.965f, 1, 1}},
  };
  for (const BrushCase& c : cases) {
    const spindle::BrushRect b = spindle::BrushRectAt(c.pointer, 50, {500, 1000});
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(b.rect[i], c.rect[i], 1e-6f) << c.what << " rect " << i;
      EXPECT_NEAR(b.clamp[i], c.clamp[i], 1e-6f) << c.what << " clamp " << i;
    }
  }
}

}  // namespace
