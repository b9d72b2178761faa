// The Sponge stage in the game scene: the sponge shown, prepared and hidden by the level flow,
// sanding that stays for the scoring, and the width slider.

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics2d/physics_2d.h"
#include "platform/render/particle_system.h"
#include "platform/ui/rect_transform.h"
#include "presentation/lathe_plane.h"
#include "sanding/sponge.h"
#include "sanding/sponge_controller.h"
#include "support/game_test.h"

namespace {

using spindle::GamePlayController;

class SpongeStageTest : public testing_support::GameTest {
 protected:
  SpongeStageTest() {
    engine->screen().Resize(540, 960);
    StartGame({.patternLimit = 1});
    sponge = game.spongeTool;
  }

  void ToSponge() {
    game.flow->NextState();  // Turn → Sponge
    Frames(2);
    ASSERT_EQ(GamePlayController::state(*engine), GamePlayController::State::Sponge);
  }

  glm::vec2 Pixel(glm::vec2 world) const {
    return spindle::lathe_plane::ToScreen(*game.camera, world);
  }

  // Rubs the sponge from its start up against the blank and along its bottom to past its right
  // end.
  void Rub() {
    glm::vec2 finger = Pixel(sponge->rigidbody2D->position()) + glm::vec2(0, 200);
    script.Press(0, finger);
    const glm::vec2 up = Pixel({0, 4}) - Pixel({0, 0});
    const glm::vec2 right = Pixel({4.5f, 0}) - Pixel({0, 0});
    script.Drag(0, finger + up, 20).Drag(0, finger + up + right, 40).Release(0);
    Frames(70);
  }

  spindle::Sponge* sponge;
};

TEST_F(SpongeStageTest, TheStageShowsThePreparedSpongeAndTheSandingStaysForTheScoring) {
  EXPECT_FALSE(sponge->gameObject().activeInHierarchy());  // hidden until its stage
  const glm::vec3 start = sponge->transform().localPosition();
  ToSponge();
  EXPECT_TRUE(sponge->gameObject().activeInHierarchy());
  EXPECT_TRUE(game.sponge->gameObjectUI->activeInHierarchy());
  EXPECT_EQ(sponge->spongeGroups.size(), 2u);  // the blank's two ends
  const glm::quat before = game.lathe.wood->transform().localRotation();
  Frames(1);
  EXPECT_NE(game.lathe.wood->transform().localRotation(), before);  // the lathe spins

  Rub();
  ASSERT_GE(sponge->spongedCount(), 1);
  const std::vector<glm::vec2> sanded = game.lathe.wood->Edge();
  EXPECT_NE(sanded, game.lathe.wood->Points());

  game.flow->NextState();  // Sponge → Paint
  Frames(1);
  EXPECT_FALSE(sponge->gameObject().activeInHierarchy());
  EXPECT_FALSE(game.sponge->gameObjectUI->activeInHierarchy());
  // The outline the evaluation scores is the sanded one, closed down to the axis.
  const std::vector<glm::vec2>& outline = game.lathe.wood->edgeCollider2D->points();
  ASSERT_EQ(outline.size(), sanded.size() + 2);
  for (size_t i = 0; i < sanded.size(); ++i)
    EXPECT_EQ(outline[i + 1], glm::vec2(sanded[i].x, -sanded[i].y));

  // The next level's Sponge stage starts over: the sponge at its place, new groups.
  game.flow->PlayLevel();
  Frames(1);
  ToSponge();
  EXPECT_EQ(sponge->transform().localPosition(), start);
  EXPECT_EQ(sponge->spongeGroups.size(), 2u);
  EXPECT_EQ(sponge->spongedCount(), 0);
  EXPECT_EQ(sponge->rotateSpeed, 0);
  EXPECT_FALSE(sponge->particleSystem->isPlaying());
}

TEST_F(SpongeStageTest, TheSliderSetsTheWidthFromNarrowestToWidest) {
  ToSponge();
  platform::Slider* slider = game.spongeWidth;
  // At the start the slider shows 0 and the sponge has that width, not its scene width.
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_NEAR(sponge->size.x, sponge->minWidth, 1e-4f);
  for (const float v : {0.5f, 1.0f, 0.25f}) {
    slider->SetValue(v);
    EXPECT_NEAR(sponge->size.x, (1 - v) * sponge->minWidth + v * sponge->maxWidth, 1e-4f) << v;
    EXPECT_NEAR(sponge->boxCollider2D->size.x, sponge->size.x, 1e-4f);
  }
  // Set to the value it holds, the slider says nothing and the sponge keeps its width.
  sponge->SetSize(3.3f);
  slider->SetValue(0.25f);
  EXPECT_NEAR(sponge->size.x, 3.3f, 1e-4f);

  // A finger at the right end of the track makes it the widest.
  const platform::UiRect track =
      slider->gameObject().GetComponent<platform::RectTransform>()->screenRect();
  script.Tap(0, {track.max().x - 2, track.center().y});
  Frames(3);
  EXPECT_NEAR(slider->value(), 1, 0.02f);
  EXPECT_NEAR(sponge->size.x, sponge->maxWidth, 0.05f);
}

}  // namespace
