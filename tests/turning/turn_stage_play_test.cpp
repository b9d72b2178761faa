// The Turn stage of the real game scene, played by a finger on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/camera.h"
#include "support/game_test.h"

namespace {

class TurnStagePlayTest : public testing_support::GameTest {
 protected:
  TurnStagePlayTest() {
    engine->screen().Resize(540, 960);
    StartGame();
  }
  glm::vec2 ToScreen(glm::vec2 world) const {
    const glm::vec3 p = game.camera->WorldToScreenPoint({world, 0.0f});
    return {p.x, p.y};
  }
  std::vector<platform::GameObject*> Detached() const {
    std::vector<platform::GameObject*> pieces;
    for (platform::GameObject* o : engine->scene().roots())
      if (o->name == "DetachedSubject" && !o->destroyRequested()) pieces.push_back(o);
    return pieces;
  }
  glm::vec2 chiselPosition() const {
    return glm::vec2(game.turning->currentChisel()->transform().position());
  }
};

TEST_F(TurnStagePlayTest, APlungeToTheAxisPartsThePiece) {
  for (int chisel : {0, 1})
    for (float x : {-4.6f, -2.0f, 0.3f, 3.0f, 4.5f}) {
      game.turning->ResetState();
      game.turning->SelectChisel(chisel);
      Frames(2);
      glm::vec2 finger = ToScreen(chiselPosition());
      script.Press(0, finger);
      Frames(1);
      const float target = ToScreen({x, 0}).x;
      while (std::abs(finger.x - target) > 0.5f) {
        finger.x += std::clamp(target - finger.x, -10.0f, 10.0f);
        script.MoveTo(0, finger);
        Frames(1);
      }
      for (int i = 0; i < 1200 && Detached().empty(); ++i) {
        finger.y += 3;
        script.MoveTo(0, finger);
        Frames(1);
      }
      script.Release(0);
      Frames(2);
      EXPECT_EQ(Detached().size(), 1u)
          << "chisel " << chisel << " at " << chiselPosition().x << ", " << chiselPosition().y
          << " x " << x << " profile " << game.lathe.wood->Edge().size();
      for (auto* d : Detached()) engine->scene().Destroy(d);
      Frames(1);
    }
}

}  // namespace
