// The chisel and the sponge dragged toward every edge of the screen stop where the player can
// still see them and put a finger on them: whole on the screen, above the stage's controls.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "platform/physics2d/physics_2d.h"
#include "platform/ui/rect_transform.h"
#include "presentation/lathe_plane.h"
#include "sanding/sponge.h"
#include "support/game_test.h"

namespace {

class GrabAreaTest : public testing_support::GameTest {
 protected:
  GrabAreaTest() {
    engine->screen().Resize(540, 960);
    StartGame({.patternLimit = 1});
    Frames(2);
  }

  glm::vec2 Pixel(glm::vec2 world) const {
    return spindle::lathe_plane::ToScreen(*game.camera, world);
  }

  // The tool's outline on screen, in pixels.
  struct Box {
    glm::vec2 min, max;
  };
  Box ChiselBox() const {
    const spindle::Chisel& chisel = *game.turning->currentChisel();
    const glm::vec2 at = chisel.rigidbody2D->position();
    glm::vec2 lo = chisel.basePolygon.front(), hi = lo;
    for (const glm::vec2& p : chisel.basePolygon) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {Pixel(at + lo), Pixel(at + hi)};
  }
  Box SpongeBox() const {
    const spindle::Sponge& sponge = *game.spongeTool;
    const glm::vec2 at = sponge.rigidbody2D->position();
    return {Pixel(at - sponge.size * 0.5f), Pixel(at + sponge.size * 0.5f)};
  }

  // Drags from `pixel` by `by` in steps of 20 pixels a frame and lets go.
  void Drag(glm::vec2 pixel, glm::vec2 by) {
    script.Press(0, pixel);
    Frames(1);
    const int steps = static_cast<int>(glm::length(by) / 20);
    for (int i = 1; i <= steps; ++i) {
      script.MoveTo(0, pixel + by * (static_cast<float>(i) / static_cast<float>(steps)));
      Frames(1);
    }
    script.Release(0);
    Frames(3);
  }
};

TEST_F(GrabAreaTest, AToolDraggedTowardAnEdgeStopsWholeOnScreenAboveTheControls) {
  struct Case {
    std::string name;
    bool sponge;
    glm::vec2 by;  // pixels
  };
  const std::vector<Case> cases = {
      {"the chisel to the left", false, {-900, 0}},
      {"the chisel to the right", false, {900, 0}},
      {"the chisel down", false, {0, -900}},
      {"the sponge to the right", true, {900, 0}},
      {"the sponge down and to the left", true, {-900, -900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.flow->PlayLevel();
    Frames(2);
    if (c.sponge) {
      game.flow->NextState();
      Frames(2);
    }
    auto box = [&] { return c.sponge ? SpongeBox() : ChiselBox(); };
    const Box start = box();
    Drag((start.min + start.max) * 0.5f, c.by);
    const Box end = box();
    // The top of the stage's controls, slid in by now: UNDO is the highest of them.
    const platform::Button* undo = c.sponge ? game.spongeUndo : game.turnUndo;
    const float controlsTop =
        undo->gameObject().GetComponent<platform::RectTransform>()->screenRect().max().y;
    EXPECT_GE(end.min.x, -0.5f);
    EXPECT_LE(end.max.x, 540.5f);
    EXPECT_GE(end.min.y, controlsTop - 0.5f);
    // Held at the edge, not stuck there: it comes back with the finger.
    const glm::vec2 back = -glm::sign(c.by) * 100.0f;
    Drag((end.min + end.max) * 0.5f, back);
    const glm::vec2 moved = box().min - end.min;
    if (c.by.x != 0) {
      EXPECT_NEAR(moved.x, back.x, 2.0f);
    }
    if (c.by.y != 0) {
      EXPECT_GT(moved.y * back.y, 0.0f);
    }
  }
}

}  // namespace
