/*
 * Runs the turning stage inside a complete game scene and checks its set-up, its changes of skin
 * and chisel, and its clearing up. A test starts the game, acts on the controller, the wood or the
 * flow, and reads the outcome from the lathe's pieces, which they all share, and from the scene's
 * root objects. Anything a level start depends on, such as stored progress or the screen's size,
 * has to be in place before the scene is built or started.
 */
#include "turning/turning_controller.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/log/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "presentation/avoid_safe_area.h"
#include "shop/assets_data_cache.h"
#include "support/game_test.h"

namespace {

using spindle::TurningController;

class TurningControllerTest : public testing_support::GameTest {
 protected:
  TurningController& turning() { return *game.turning; }
  // Counts root objects only, and by prefix, since rfind from position 0 matches nowhere but at
  // the start of the name. Objects already marked for destruction are left out even while they are
  // still in the scene.
  int CountObjects(const std::string& prefix) {
    int n = 0;
    for (platform::GameObject* o : scene().roots())
      if (o->name.rfind(prefix, 0) == 0 && !o->destroyRequested()) ++n;
    return n;
  }
  // Holds only for a rotation purely about x, whose quaternion is (sin(a/2), 0, 0, cos(a/2)).
  // Since q and -q are the same rotation but give angles 360 degrees apart, compare results modulo
  // a full turn.
  static float AngleAboutX(const glm::quat& q) { return glm::degrees(2 * std::atan2(q.x, q.w)); }
};

TEST_F(TurningControllerTest, TheLatheSpinsTwentyDegreesInASixtiethOfASecond) {
  StartGame();
  platform::Transform& wood = game.lathe.wood->transform();
  const float before = AngleAboutX(wood.localRotation());
  Frames(1);
  // The remainder folds the difference into -180 to 180, so a step across the wrap, from 350 to 10
  // degrees, reads as 20 and not -340.
  EXPECT_NEAR(std::remainder(AngleAboutX(wood.localRotation()) - before, 360.0f), 20, 1e-3);
}

TEST_F(TurningControllerTest, LevelStartLaysOutTheBlankTheGuidesAndTheSkin) {
  StoreProgress(
      R"({"level":2,"rated":true,"currentSkinId":"walnut","unlockedSkinIds":["wood","walnut"]})");
  StartGame();
  // Four points are the uncut rectangle; a cut that adds corners would raise the count.
  EXPECT_EQ(game.lathe.wood->polygon()->size(), 4u);
  EXPECT_TRUE(game.lathe.projection->gameObject().activeSelf());
  EXPECT_TRUE(turning().gameObjectUI->activeSelf());
  // Two guide copies of the level's pattern, untouchable.
  const std::string pattern = game.patterns[1]->gameObject().name;
  EXPECT_EQ(CountObjects(pattern), 2);
  for (platform::GameObject* o : scene().roots())
    if (o->name == pattern) {
      auto* guide = o->GetComponent<spindle::PatternContructor>();
      EXPECT_FALSE(guide->edgeCollider2D->gameObject().activeSelf());
    }
  // The wood and its shavings wear the stored skin.
  const spindle::TurningSkin* walnut =
      spindle::AssetsDataCache::Instance(*engine)->GetTurningSkin("walnut");
  EXPECT_EQ(game.lathe.wood->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial,
            walnut->targetMaterial);
  EXPECT_EQ(game.lathe.peel->material, walnut->peelMaterial);
  EXPECT_EQ(game.lathe.tinyPeel->material, walnut->peelMaterial);

  // Leaving the stage takes the guides away and hides its pieces.
  game.flow->NextState();
  Frames(1);
  EXPECT_EQ(CountObjects(pattern), 0);
  EXPECT_FALSE(game.lathe.projection->gameObject().activeSelf());
  EXPECT_FALSE(turning().currentChisel()->gameObject().activeSelf());
  EXPECT_FALSE(turning().gameObjectUI->activeSelf());
}

TEST_F(TurningControllerTest, AnUnknownSkinIsRefusedAndTheWoodKeepsItsOwn) {
  StartGame();
  turning().SetSkin("maple");
  const auto* renderer = game.lathe.wood->gameObject().GetComponent<platform::MeshRenderer>();
  const auto maple = renderer->sharedMaterial;
  // Emptying the log first means the warning found below can only come from the refused call.
  platform::Log::ClearRecent();
  turning().SetSkin("balsa");
  EXPECT_EQ(renderer->sharedMaterial, maple);
  EXPECT_EQ(game.lathe.peel->material,
            spindle::AssetsDataCache::Instance(*engine)->GetTurningSkin("maple")->peelMaterial);
  EXPECT_TRUE(platform::Log::Contains(platform::Log::Level::Warning, "no wood skin \"balsa\""));
}

TEST_F(TurningControllerTest, SecondStartWithoutLeavingKeepsTheEarlierGuides) {
  StartGame();
  const std::string pattern = game.patterns[0]->gameObject().name;
  turning().StartLevel();
  Frames(1);
  // Starting the game laid out two guides, and the second start adds two without removing them: 2
  // + 2 = 4.
  EXPECT_EQ(CountObjects(pattern), 4);
}

TEST_F(TurningControllerTest, SwitchingChiselsKeepsThePlaceAndMovesTheShavings) {
  StartGame();
  spindle::Chisel* square = game.lathe.chisels[0];
  spindle::Chisel* round = game.lathe.chisels[1];
  ASSERT_EQ(turning().currentChisel(), square);
  square->transform().SetLocalPosition({1.5f, -4, 0});
  turning().SelectChisel(1);
  EXPECT_EQ(turning().currentChisel(), round);
  EXPECT_FALSE(square->gameObject().activeSelf());
  EXPECT_TRUE(round->gameObject().activeSelf());
  EXPECT_EQ(round->transform().localPosition(), glm::vec3(1.5f, -4, 0));
  EXPECT_EQ(game.lathe.peel->transform().parent(), &round->transform());
  // The offset is local to the new parent, so the shavings travel with whichever chisel holds
  // them.
  EXPECT_EQ(game.lathe.peel->transform().localPosition(), glm::vec3(0, 2.4f, 0.75f));
  turning().SelectChisel(2);  // no such chisel
  EXPECT_EQ(turning().currentChisel(), round);
}

TEST_F(TurningControllerTest, CuttingEverythingAwayMakesAFreshBlankAndPutsTheChiselBack) {
  StartGame();
  turning().currentChisel()->transform().SetLocalPosition({2, -3, 0});
  // In fixed-point units, a million to the world unit, so the square reaches 10 units each way and
  // covers the whole blank.
  const float m = 1e7f;
  game.lathe.wood->Clip(
      spindle::IntPolygon{{static_cast<long long>(-m), static_cast<long long>(-m)},
                          {static_cast<long long>(m), static_cast<long long>(-m)},
                          {static_cast<long long>(m), static_cast<long long>(m)},
                          {static_cast<long long>(-m), static_cast<long long>(m)}});
  // No frame runs after the cut, so the new blank and the chisel's return must both happen within
  // the Clip call.
  EXPECT_EQ(game.lathe.wood->polygon()->size(), 4u);
  EXPECT_FALSE(game.lathe.wood->IsClear());
  EXPECT_EQ(turning().currentChisel()->transform().localPosition(), turning().chiselStartPosition);
}

TEST_F(TurningControllerTest, TheSilhouetteKeepsClearOfANotch) {
  engine->screen().Resize(1000, 2000);
  engine->screen().safeArea = {0, 0, 1000, 1900};  // 5 % of the height above the safe area
  game = spindle::BuildGameScene(*engine, Content());
  // Read before the first frame, because the shift is applied when the stages initialise; a later
  // reading would already include it.
  const float designed = game.lathe.projection->transform().localPosition().y;
  Frames(1);  // the scene starts: the stages initialise
  EXPECT_NEAR(game.lathe.projection->transform().localPosition().y, designed - 0.6f, 1e-5);
}

}  // namespace
