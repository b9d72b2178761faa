// Undo in the game scene: a stroke of the chisel or the sponge taken back by UNDO or Ctrl+Z
// leaves the wood exactly as it was, twenty strokes deep, and nothing survives a reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/physics2d/physics_2d.h"
#include "platform/render/camera.h"
#include "presentation/lathe_plane.h"
#include "support/game_test.h"
#include "turning/turning_mesh_builder.h"
#include "turning/turning_mesh_projection_builder.h"
#include "turning/vector_ex.h"

namespace {

// Everything a stroke may change on the wood, and what is drawn from it.
struct WoodPicture {
  std::optional<spindle::IntPolygon> polygon;
  std::vector<glm::vec2> edge;
  std::vector<glm::vec2> collider;
  std::vector<std::array<float, 9>> mesh;  // the turned piece's triangles, sorted
  std::vector<glm::vec3> silhouette;
  std::vector<bool> sanded;
  bool operator==(const WoodPicture&) const = default;
};

// The corners of each triangle a mesh draws, in the list's order: where in its arrays the
// mesh keeps them depends on the changes that led to it.
std::vector<std::array<float, 9>> Triangles(const platform::Mesh& mesh) {
  std::vector<std::array<float, 9>> triangles;
  const auto& v = mesh.vertices();
  const auto& i = mesh.indices();
  for (size_t t = 0; t + 2 < i.size(); t += 3) {
    const glm::vec3 a = v[i[t]], b = v[i[t + 1]], c = v[i[t + 2]];
    triangles.push_back({a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z});
  }
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

class StrokeHistoryTest : public testing_support::GameTest {
 protected:
  StrokeHistoryTest() {
    engine->screen().Resize(540, 960);
    StartGame({.patternLimit = 1});
    Frames(2);
  }

  WoodPicture Picture() const {
    spindle::WoodShapeController& wood = *game.lathe.wood;
    return {wood.polygon(),
            wood.Edge(),
            wood.edgeCollider2D->points(),
            Triangles(*wood.gameObject().GetComponent<spindle::TurningMeshBuilder>()->mesh),
            game.turning->projectionBuilder->mesh->vertices(),
            game.spongeTool->Sanded()};
  }

  glm::vec2 Pixel(glm::vec2 world) const {
    return spindle::lathe_plane::ToScreen(*game.camera, world);
  }
  glm::vec2 chiselPosition() const {
    return glm::vec2(game.turning->currentChisel()->transform().position());
  }
  size_t Detached() const {
    const auto roots = engine->scene().roots();
    return static_cast<size_t>(std::count_if(roots.begin(), roots.end(), [](auto* o) {
      return o->name == "DetachedSubject" && !o->destroyRequested();
    }));
  }

  // Grips the chisel, brings it under `x`, pushes it up into the wood until `done` and draws it
  // back out; the finger stays down.
  void Carve(float x, const std::function<bool()>& done) {
    glm::vec2 finger = Pixel(chiselPosition());
    script.Press(0, finger);
    Frames(1);
    const float target = Pixel({x, 0}).x;
    while (std::abs(finger.x - target) > 0.5f) {
      finger.x += std::clamp(target - finger.x, -10.0f, 10.0f);
      script.MoveTo(0, finger);
      Frames(1);
    }
    for (int i = 0; i < 1500 && !done(); ++i) {
      finger.y += 3;
      script.MoveTo(0, finger);
      Frames(1);
    }
    ASSERT_TRUE(done()) << "the carve at " << x << " never got there";
    for (int i = 0; i < 600 && game.turning->currentChisel()->isContact; ++i) {
      finger.y -= 3;
      script.MoveTo(0, finger);
      Frames(1);
    }
  }
  void Release() {
    script.Release(0);
    Frames(3);
  }
  // A short cut into the wood at `x`.
  void Notch(float x) {
    const size_t corners = game.lathe.wood->polygon()->size();
    Carve(x, [&] { return game.lathe.wood->polygon()->size() > corners + 2; });
  }

  // Grips the chisel where it is and pushes it up until it has cut for `frames` frames, then
  // lets go with the blade in the wood.
  void Plunge(int frames) {
    glm::vec2 finger = Pixel(chiselPosition());
    script.Press(0, finger);
    Frames(1);
    const std::optional<spindle::IntPolygon> before = game.lathe.wood->polygon();
    int cutting = 0;
    for (int i = 0; i < 1500 && cutting < frames; ++i) {
      finger.y += 3;
      script.MoveTo(0, finger);
      Frames(1);
      if (game.lathe.wood->polygon() != before) ++cutting;
    }
    ASSERT_EQ(cutting, frames) << "the chisel never reached the wood";
    Release();
  }

  void ToSponge() {
    game.flow->NextState();
    Frames(2);
    ASSERT_EQ(spindle::GamePlayController::state(*engine),
              spindle::GamePlayController::State::Sponge);
  }
  // The sponge from its start up against the piece and along it to past its right end.
  void Rub() {
    glm::vec2 finger = Pixel(game.spongeTool->rigidbody2D->position()) + glm::vec2(0, 200);
    script.Press(0, finger);
    const glm::vec2 up = Pixel({0, 4}) - Pixel({0, 0});
    const glm::vec2 right = Pixel({4.5f, 0}) - Pixel({0, 0});
    script.Drag(0, finger + up, 20).Drag(0, finger + up + right, 40).Release(0);
    Frames(70);
  }
};

// Each kind of stroke, taken back by the stage's UNDO button and by Ctrl+Z.
TEST_F(StrokeHistoryTest, AnUndoneStrokeLeavesTheWoodExactlyAsItWas) {
  struct Case {
    std::string name;
    bool sponge;  // a sanding pass (after a notch carved in the Turn stage)
    std::function<void()> stroke;
  };
  const std::vector<Case> cases = {
      {"a cut", false, [this] { Notch(0.3f); }},
      {"a cut that parts a piece off", false,
       [this] {
         // Done once the kept piece starts right of the cut.
         Carve(-4.0f, [&] { return game.lathe.wood->Edge().front().x > -4.0f; });
         EXPECT_GT(Detached(), 0u);
       }},
      {"a sanding pass", true, [this] { Rub(); }},
  };
  for (const Case& c : cases)
    for (const bool keyboard : {false, true}) {
      SCOPED_TRACE(c.name + (keyboard ? ", Ctrl+Z" : ", UNDO"));
      game.flow->PlayLevel();
      Frames(2);
      Notch(2.0f);  // an earlier stroke, which stays
      Release();
      if (c.sponge) ToSponge();
      const WoodPicture before = Picture();
      c.stroke();
      Release();
      ASSERT_NE(Picture(), before);
      if (keyboard)
        script.KeyChord(platform::Key::Control, platform::Key::Z);
      else
        (c.sponge ? game.spongeUndo : game.turnUndo)->Press();
      Frames(2);
      EXPECT_TRUE(Picture() == before);
      EXPECT_EQ(game.history->depth(), c.sponge ? 0u : 1u);
    }
}

// Strokes let go of with the blade deep in the wood, taken back: the chisel returns with the
// wood to where the first of them began, below the blank, and a small drag there is in the air.
TEST_F(StrokeHistoryTest, UndoPutsTheChiselBackWhereTheStrokeBegan) {
  const std::optional<spindle::IntPolygon> blank = game.lathe.wood->polygon();
  const glm::vec2 start = chiselPosition();
  for (int i = 0; i < 4; ++i) Plunge(30);
  ASSERT_GT(chiselPosition().y, start.y + 0.5f);
  for (int i = 0; i < 4; ++i) {
    game.turnUndo->Press();
    Frames(2);
  }
  EXPECT_EQ(game.lathe.wood->polygon(), blank);
  EXPECT_NEAR(chiselPosition().x, start.x, 1e-4f);
  EXPECT_NEAR(chiselPosition().y, start.y, 1e-4f);

  glm::vec2 finger = Pixel(chiselPosition());
  script.Press(0, finger);
  Frames(1);
  for (int i = 0; i < 12; ++i) {
    finger.x += 5;
    script.MoveTo(0, finger);
    Frames(1);
  }
  Release();
  EXPECT_GT(chiselPosition().x, start.x + 0.5f) << "the drag moved the chisel";
  EXPECT_EQ(game.lathe.wood->polygon(), blank) << "a 60 pixel drag sideways cut the wood";
}

TEST_F(StrokeHistoryTest, UndoPutsTheSpongeBackWhereTheRubBegan) {
  Notch(2.0f);
  Release();
  ToSponge();
  const glm::vec3 start = game.spongeTool->transform().localPosition();
  Rub();
  ASSERT_GT(game.spongeTool->transform().localPosition().x, start.x + 1);
  game.spongeUndo->Press();
  Frames(2);
  const glm::vec3 back = game.spongeTool->transform().localPosition();
  EXPECT_NEAR(back.x, start.x, 1e-4f);
  EXPECT_NEAR(back.y, start.y, 1e-4f);
}

TEST_F(StrokeHistoryTest, UndoWhileTheFingerIsDownDoesNothing) {
  Notch(0.3f);
  const WoodPicture cut = Picture();
  script.KeyChord(platform::Key::Control, platform::Key::Z);
  Frames(2);
  EXPECT_TRUE(Picture() == cut);
  Release();
  game.turnUndo->Press();
  Frames(1);
  EXPECT_EQ(game.lathe.wood->polygon()->size(), 4u);
}

// Strokes past the twentieth push the oldest out; strokes that cut nothing take no place.
TEST_F(StrokeHistoryTest, TheLastTwentyStrokesCanBeTakenBack) {
  spindle::StrokeHistory& history = *game.history;
  spindle::WoodShapeController& wood = *game.lathe.wood;
  std::vector<std::optional<spindle::IntPolygon>> states{wood.polygon()};
  for (int i = 0; i < 25; ++i) {
    history.BeginStroke(glm::vec3(0.0f));
    const float x = -4.5f + 0.35f * static_cast<float>(i);
    wood.Clip(spindle::IntPolygon{spindle::VectorEx::ToVector2i({x, -2.6f}),
                                  spindle::VectorEx::ToVector2i({x + 0.2f, -2.6f}),
                                  spindle::VectorEx::ToVector2i({x + 0.2f, -2.3f}),
                                  spindle::VectorEx::ToVector2i({x, -2.3f})});
    history.EndStroke();
    history.BeginStroke(glm::vec3(0.0f));  // a stroke in the air
    history.EndStroke();
    states.push_back(wood.polygon());
  }
  ASSERT_EQ(history.depth(), spindle::StrokeHistory::kDepth);
  for (int back = 1; back <= 20; ++back) {
    ASSERT_TRUE(history.Undo()) << back;
    EXPECT_EQ(wood.polygon(), states[states.size() - 1 - static_cast<size_t>(back)]) << back;
  }
  EXPECT_FALSE(history.Undo());
  EXPECT_EQ(wood.polygon(), states[5]);
}

TEST_F(StrokeHistoryTest, UndoAfterResetOrANewLevelDoesNothing) {
  for (const bool reset : {true, false}) {
    Notch(0.3f);
    Release();
    if (reset) {
      game.turnReset->Press();
    } else {
      game.flow->PlayLevel();
    }
    Frames(2);
    const WoodPicture fresh = Picture();
    game.turnUndo->Press();
    Frames(2);
    EXPECT_TRUE(Picture() == fresh) << (reset ? "after RESET" : "in a new level");
    EXPECT_EQ(game.history->depth(), 0u);
  }
}

}  // namespace
