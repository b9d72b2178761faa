// The Turn stage of the real game scene, played by a finger on the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "support/game_test.h"
#include "turning/first_cut_hint.h"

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
  // The wood's radius at `x` (0 where nothing is left).
  float RadiusAt(float x) const {
    const std::vector<glm::vec2>& edge = game.lathe.wood->Edge();
    float r = 0;
    for (size_t i = 1; i < edge.size(); ++i)
      if (edge[i - 1].x <= x && x <= edge[i].x) r = std::max(r, std::min(edge[i - 1].y, edge[i].y));
    return r;
  }
  // Grips the chisel and slides it along below the wood until it stands under `x`.
  glm::vec2 GripUnder(float x) {
    glm::vec2 finger = ToScreen(chiselPosition());
    script.Press(0, finger);
    Frames(1);
    const float target = ToScreen({x, 0}).x;
    while (std::abs(finger.x - target) > 0.5f) {
      finger.x += std::clamp(target - finger.x, -10.0f, 10.0f);
      script.MoveTo(0, finger);
      Frames(1);
    }
    return finger;
  }
};

TEST_F(TurnStagePlayTest, APlungeIsCutAsDeepAsTheBladeWent) {
  glm::vec2 finger = GripUnder(0.3f);
  const float top = 2.4f;  // from the chisel's origin to its cutting edge
  for (int i = 0; i < 600; ++i) {
    finger.y += 1;
    script.MoveTo(0, finger);
    Frames(1);
    const float tip = chiselPosition().y + top;
    if (tip > -2.4f && tip < -0.05f) {
      ASSERT_NEAR(RadiusAt(0.3f), -tip, 0.02f) << "frame " << i << " tip " << tip;
    }
  }
}

// The first level teaches the drag until the first cut; later levels do not.
TEST_F(TurnStagePlayTest, TheFirstLevelShowsTheDragUntilTheFirstCut) {
  auto* hint = game.turning->gameObjectUI->GetComponentInChildren<spindle::FirstCutHint>();
  ASSERT_NE(hint, nullptr);
  Frames(2);
  EXPECT_TRUE(hint->shown());
  // The finger moves: two moments of its loop are at different heights.
  const float a = hint->finger->anchoredPosition.y;
  Frames(20);
  EXPECT_NE(hint->finger->anchoredPosition.y, a);

  glm::vec2 finger = GripUnder(0.3f);
  while (game.lathe.wood->polygon()->size() == 4) {
    finger.y += 4;
    script.MoveTo(0, finger);
    Frames(1);
  }
  Frames(1);
  EXPECT_FALSE(hint->shown());
  game.turning->ResetState();
  Frames(2);
  EXPECT_FALSE(hint->shown()) << "gone for good once the player has cut";
}

// Putting a chisel away while it cuts, as a chisel button does, leaves it at full speed for
// when it comes back.
TEST_F(TurnStagePlayTest, AChiselPutAwayWhileCuttingComesBackAtFullSpeed) {
  glm::vec2 finger = GripUnder(0.3f);
  spindle::Chisel* square = game.turning->currentChisel();
  while (!square->isContact) {
    finger.y += 4;
    script.MoveTo(0, finger);
    Frames(1);
  }
  script.Release(0);
  Frames(1);
  game.chiselButtons[1]->Press();
  Frames(2);
  game.turnReset->Press();  // the round chisel back to the start, well clear of the wood
  Frames(2);
  game.chiselButtons[0]->Press();
  Frames(2);
  EXPECT_FALSE(square->isContact);
  EXPECT_FLOAT_EQ(square->speed, spindle::Chisel::kFreeSpeed);
}

// A cut through to the axis parts the piece wherever it is made, with either chisel, and the
// part that comes off is seen falling: on screen for more than half a second, going down.
TEST_F(TurnStagePlayTest, APlungeToTheAxisPartsThePieceAndThePartIsSeenFalling) {
  for (int chisel : {0, 1})
    for (float x : {-4.6f, -2.0f, 0.3f, 3.0f, 4.5f}) {
      game.turning->ResetState();
      game.turning->SelectChisel(chisel);
      Frames(2);
      glm::vec2 finger = GripUnder(x);
      for (int i = 0; i < 1200 && Detached().empty(); ++i) {
        finger.y += 3;
        script.MoveTo(0, finger);
        Frames(1);
      }
      script.Release(0);
      ASSERT_EQ(Detached().size(), 1u) << "chisel " << chisel << " at x " << x;
      const platform::Ref<platform::GameObject> piece(Detached().front());
      // The shorter side came off: the kept piece ends at the cut, within the blade's half width.
      const std::vector<glm::vec2>& kept = game.lathe.wood->Edge();
      const float cutEnd = x < 0 ? kept.front().x - x : x - kept.back().x;
      EXPECT_GT(cutEnd, 0.0f) << "chisel " << chisel << " at x " << x;
      EXPECT_LT(cutEnd, 0.26f) << "chisel " << chisel << " at x " << x;
      const glm::vec2 start = ToScreen(glm::vec2(piece->transform().position()));
      int framesInView = 0;
      for (; piece; ++framesInView) {
        const glm::vec2 at = ToScreen(glm::vec2(piece->transform().position()));
        if (at.y < 0 || at.x < 0 || at.x > 540) break;
        Frames(1);
      }
      EXPECT_GT(framesInView, 30) << "chisel " << chisel << " at x " << x;
      EXPECT_LT(ToScreen(glm::vec2(piece->transform().position())).y, start.y - 100);
      if (piece) engine->scene().Destroy(piece.get());
      Frames(1);
    }
}

}  // namespace
