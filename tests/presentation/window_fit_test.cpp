// A window resized while the game runs keeps the whole play area and every control on screen.

#include <gtest/gtest.h>

#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "presentation/lathe_plane.h"
#include "support/game_test.h"

namespace {

class WindowFitTest : public testing_support::GameTest {};

TEST_F(WindowFitTest, AResizedWindowKeepsThePlayAreaAndEveryControlOnScreen) {
  engine->screen().Resize(540, 960);
  StartGame();
  for (const glm::ivec2 size :
       {glm::ivec2(400, 900), glm::ivec2(800, 600), glm::ivec2(540, 960), glm::ivec2(1280, 720)}) {
    engine->screen().Resize(size.x, size.y);
    Frames(30);  // the controls' slide into place is over
    const glm::vec2 screen(size);
    auto inside = [&](glm::vec2 p) {
      return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
    };
    // The blank's four corners, the chisel's handle at its start, the silhouette's ends.
    for (const glm::vec2 world : {glm::vec2(-5, 2.5f), glm::vec2(5, -2.5f), glm::vec2(0, -9.3f),
                                  glm::vec2(-2.2f, 6.7f), glm::vec2(2.2f, 4.5f)})
      EXPECT_TRUE(inside(spindle::lathe_plane::ToScreen(*game.camera, world)))
          << size.x << "x" << size.y << " world " << world.x << ", " << world.y;
    std::vector<platform::Button*> controls = game.chiselButtons;
    controls.insert(controls.end(), {game.turnDone, game.turnReset});
    for (platform::Button* b : controls) {
      const platform::UiRect r =
          b->gameObject().GetComponent<platform::RectTransform>()->screenRect();
      EXPECT_TRUE(inside(r.min) && inside(r.max()))
          << size.x << "x" << size.y << " " << b->gameObject().name;
    }
  }
}

}  // namespace
