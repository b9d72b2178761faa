// The chisel driven as the player drives it: touches injected, physics stepped, the wood cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "support/engine_test.h"
#include "support/turning_scene.h"
#include "support/ui_test.h"

namespace {

using spindle::Chisel;
using spindle::IntPoint;
using spindle::IntPolygon;
using testing_support::TurningScene;
using testing_support::TurningSceneOptions;

constexpr float kTolerance = 2e-5f;  // a few integer-unit truncations and screen round trips

// The lathe with a finger that the test moves in world units of the drag plane. The default
// chisel is a 0.2 square standing on its position, which starts at (0, -1.5): its top is 0.3
// below the blank's bottom (y = -1).
template <class Base>
class LatheFixture : public Base {
 protected:
  void Build(const TurningSceneOptions& options = {}) {
    lathe = testing_support::BuildTurningScene(*this->engine, options);
    this->Frames(1);  // starts the components
  }
  glm::vec2 chiselPosition() const { return lathe.chiselBody->position(); }
  void Press(glm::vec2 world) {
    finger = world;
    this->script.Press(0, lathe.ToScreen(finger));
    this->Frames(1);
  }
  void PressAtChisel() { Press(chiselPosition()); }
  // One frame in which the finger moves by `delta`.
  void FingerBy(glm::vec2 delta) {
    finger += delta;
    this->script.MoveTo(0, lathe.ToScreen(finger));
    this->Frames(1);
  }
  // Frames with the finger held still, enough for the gathered move to reach a physics step.
  void Settle() { this->Frames(2); }
  // Raises the finger in steps of `step` until the chisel touches the wood.
  int RaiseUntilContact(float step = 0.02f) {
    int frames = 0;
    while (!lathe.chisel->isContact && frames < 200) FingerBy({0, step}), ++frames;
    return frames;
  }

  TurningScene lathe;
  glm::vec2 finger{0.0f};
};

using ChiselTest = LatheFixture<testing_support::EngineTest>;

TEST_F(ChiselTest, AFreeDragIsLimitedToOneUnitAFrameAndTheNextStepStartsAtTheFinger) {
  Build();
  PressAtChisel();
  const glm::vec2 start = chiselPosition();
  FingerBy({-3, 0});  // away from the wood, in one frame
  Settle();
  EXPECT_NEAR(chiselPosition().x - start.x, -1.0f, kTolerance);
  EXPECT_NEAR(chiselPosition().y, start.y, kTolerance);
  // The chisel now lags two units behind the finger and stays behind: the next frame's step
  // is measured from the finger's new point.
  FingerBy({-0.25f, 0});
  Settle();
  EXPECT_NEAR(chiselPosition().x - start.x, -1.25f, kTolerance);
  EXPECT_TRUE(lathe.wood->Points() == lathe.wood->Edge()) << "nothing was cut";
}

TEST_F(ChiselTest, TouchingTheWoodThrottlesTheDragAndLeavingItRestoresFullSpeed) {
  Build();
  PressAtChisel();
  EXPECT_FLOAT_EQ(lathe.chisel->speed, Chisel::kFreeSpeed);
  RaiseUntilContact();
  ASSERT_TRUE(lathe.chisel->isContact);
  EXPECT_FLOAT_EQ(lathe.chisel->speed, Chisel::kContactSpeed);
  Settle();

  // A jump of the finger after a pause: the blade goes the frame's hundredth and what the pause
  // left it, no further.
  const glm::vec2 before = chiselPosition();
  FingerBy({0, 3});
  Settle();
  const float carried = Chisel::kContactSpeed * Chisel::kPaceCarry;
  EXPECT_NEAR(chiselPosition().y - before.y, 0.01f + carried, kTolerance);
  EXPECT_NEAR(chiselPosition().x, before.x, kTolerance);

  // Back out, a hundredth per frame, until the trigger leaves the wood.
  int frames = 0;
  while (lathe.chisel->isContact && frames < 100) FingerBy({0, -0.05f}), ++frames;
  EXPECT_FALSE(lathe.chisel->isContact);
  EXPECT_FLOAT_EQ(lathe.chisel->speed, Chisel::kFreeSpeed);
  EXPECT_LE(frames, 10) << "the chisel went in only a few hundredths";
}

// The limits are per second: a second of pushing cuts as deep at 30, 60 and 120 frames a
// second: the second's pace and what the pause before it carried over.
TEST_F(ChiselTest, ASecondOfPushingCutsAsDeepAtAnyFrameRate) {
  float depthAt60 = 0;
  for (const int hz : {60, 30, 120}) {
    StartEngine();
    Build();
    const double frame = 1.0 / hz;
    finger = chiselPosition();
    script.Press(0, lathe.ToScreen(finger));
    Frames(1, frame);
    while (!lathe.chisel->isContact) {
      finger.y += 0.005f;
      script.MoveTo(0, lathe.ToScreen(finger));
      Frames(1, frame);
    }
    Frames(3, frame);
    const float before = chiselPosition().y;
    for (int i = 0; i < hz; ++i) {
      finger.y += 0.05f;  // far ahead of the chisel every frame
      script.MoveTo(0, lathe.ToScreen(finger));
      Frames(1, frame);
    }
    Frames(3, frame);  // the last moves reach a physics step
    const float depth = chiselPosition().y - before;
    EXPECT_NEAR(depth, Chisel::kContactSpeed * (1 + Chisel::kPaceCarry), 0.002f) << hz << " Hz";
    if (hz == 60) depthAt60 = depth;
    EXPECT_NEAR(depth, depthAt60, 0.002f) << hz << " Hz";
    script.Release(0);
    Frames(1, frame);
  }
}

// A slow drag as a finger reports it: a step every 50 ms, each under the cutting pace on
// average but more than a frame's worth at 60 frames a second. The blade follows the finger
// all the way, as far at 22 frames a second as at 60 or 120.
TEST_F(ChiselTest, ASlowDragReportedInBurstsCarvesAsFarAtAnyFrameRate) {
  constexpr float kStep = 0.02f;      // 0.4 units a second, two thirds of the cutting pace
  constexpr double kInterval = 0.05;  // seconds between the finger's reports
  constexpr int kReports = 40;
  for (const int hz : {22, 60, 120}) {
    SCOPED_TRACE(std::to_string(hz) + " Hz");
    StartEngine();
    Build();
    const double frame = 1.0 / hz;
    PressAtChisel();
    RaiseUntilContact(0.005f);
    Frames(3, frame);
    const glm::vec2 start = finger;
    const float before = chiselPosition().y;
    for (int i = 1; i * frame < kReports * kInterval + 1e-9; ++i) {
      const int reports = static_cast<int>(i * frame / kInterval + 1e-9);
      const glm::vec2 at = start + glm::vec2(0, kStep * static_cast<float>(reports));
      if (at != finger) script.MoveTo(0, lathe.ToScreen(finger = at));
      Frames(1, frame);
    }
    Frames(3, frame);
    EXPECT_NEAR(chiselPosition().y - before, kStep * kReports, 1e-3f);
    EXPECT_EQ(testing_support::RingFormFault(*lathe.wood->polygon()), "");
  }
}

TEST_F(ChiselTest, ADragIntoTheBlankCarvesANotchAsDeepAsTheChiselTravelled) {
  Build();
  PressAtChisel();
  RaiseUntilContact();
  Settle();
  const float fingerAtContact = finger.y;
  const float chiselAtContact = chiselPosition().y;
  // The finger climbs 0.03 a frame for 30 frames; the chisel only a hundredth a frame.
  for (int i = 0; i < 30; ++i) FingerBy({0, 0.03f});
  Settle();
  Settle();

  // Every one of the 30 throttled steps reached the chisel, after what the pause at contact
  // carried over.
  const float travelled = chiselPosition().y - chiselAtContact;
  EXPECT_NEAR(travelled, 0.30f + Chisel::kContactSpeed * Chisel::kPaceCarry, 1e-4f);
  EXPECT_GT(finger.y - fingerAtContact, 0.85f);  // the chisel lags far behind the finger

  // The notch: from the blank's bottom up to the chisel's top, as wide as the chisel. Contact
  // begins within the physics skin of the surface, so the depth is the travel give or take it.
  const float top = chiselPosition().y + 0.2f;
  const float depth = top - (-1.0f);
  EXPECT_NEAR(depth, travelled, 0.03f);
  const std::vector<glm::vec2>& profile = lathe.wood->Edge();
  ASSERT_EQ(profile.size(), 6u);
  const std::vector<glm::vec2> expected = {{-0.5f, 1},   {-0.1f, 1}, {-0.1f, -top},
                                           {0.1f, -top}, {0.1f, 1},  {0.5f, 1}};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(profile[i].x, expected[i].x, kTolerance) << i;
    EXPECT_NEAR(profile[i].y, expected[i].y, kTolerance) << i;
  }
  EXPECT_NEAR(1.0f - profile[2].y, depth, kTolerance);
  EXPECT_EQ(testing_support::RingFormFault(*lathe.wood->polygon()), "");
}

TEST_F(ChiselTest, TheClampStopsTheTopJustAboveTheAxisAndPushingUpAgainstItCutsNothing) {
  // A chisel over the blank's right end, so that going up to the axis shortens the blank
  // rather than splitting it.
  TurningSceneOptions options;
  options.chiselStart = {0.45f, -1.5f};
  Build(options);
  EXPECT_NEAR(lathe.chisel->clampPositionY, 0.0f - 0.2f + 0.01f, 1e-6f);
  PressAtChisel();
  RaiseUntilContact();
  int frames = 0;
  while (chiselPosition().y < lathe.chisel->clampPositionY && frames < 400) {
    FingerBy({0, 0.02f});
    ++frames;
  }
  Settle();
  ASSERT_FLOAT_EQ(chiselPosition().y, lathe.chisel->clampPositionY);
  EXPECT_NEAR(chiselPosition().y + 0.2f, 0.01f, 1e-6f);
  EXPECT_EQ(lathe.wood->polygon()->size(), 4u);  // cut through: the blank is shorter
  EXPECT_NEAR(lathe.wood->Edge().back().x, 0.35f, kTolerance);

  const IntPolygon carved = *lathe.wood->polygon();
  for (int i = 0; i < 10; ++i) FingerBy({0, 0.5f});
  Settle();
  EXPECT_FLOAT_EQ(chiselPosition().y, lathe.chisel->clampPositionY);
  // The cancelled move degenerates to two points: the cut happens, and removes nothing.
  EXPECT_EQ(lathe.chisel->Polygon().size(), 2u);
  EXPECT_EQ(*lathe.wood->polygon(), carved);
}

TEST_F(ChiselTest, PeelParticlesPlayWhileCuttingAndStopHalfASecondAfterTheLastCuttingMove) {
  Build();
  PressAtChisel();
  RaiseUntilContact();
  for (int i = 0; i < 5; ++i) FingerBy({0, 0.01f});
  Settle();
  ASSERT_TRUE(lathe.chisel->isContact);
  EXPECT_TRUE(lathe.peel->isEmitting());
  EXPECT_TRUE(lathe.chisel->particleIsPlaying);

  // The finger rests: still playing at 0.45 s, stopped by 0.55 s, still in contact.
  Seconds(0.45);
  EXPECT_TRUE(lathe.peel->isEmitting());
  Seconds(0.1);
  EXPECT_FALSE(lathe.peel->isEmitting());
  EXPECT_FALSE(lathe.chisel->particleIsPlaying);
  EXPECT_TRUE(lathe.chisel->isContact);

  // The next cutting move brings them back.
  FingerBy({0, 0.01f});
  Settle();
  EXPECT_TRUE(lathe.peel->isEmitting());
}

TEST_F(ChiselTest, ACutThatClearsTheWoodGivesFullSpeedBack) {
  // A chisel wider than the blank eats it whole from below.
  TurningSceneOptions options;
  options.chiselOutline = TurningSceneOptions::SquareChisel(1.4f);
  options.chiselStart = {0, -2.5f};
  Build(options);
  std::vector<std::string> events;
  lathe.wood->AddPostShapeChangeAction([&] { events.push_back("update"); });
  lathe.wood->ClearEvent = [&] { events.push_back("clear"); };

  PressAtChisel();
  RaiseUntilContact();
  ASSERT_FLOAT_EQ(lathe.chisel->speed, Chisel::kContactSpeed);
  int frames = 0;
  while (!lathe.wood->IsClear() && frames < 400) FingerBy({0, 0.02f}), ++frames;
  Settle();

  ASSERT_TRUE(lathe.wood->IsClear());
  EXPECT_FALSE(lathe.wood->polygon().has_value());
  EXPECT_FALSE(lathe.edge->gameObject().activeSelf());
  EXPECT_FALSE(lathe.chisel->isContact);
  EXPECT_FLOAT_EQ(lathe.chisel->speed, Chisel::kFreeSpeed);
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "update");
  EXPECT_EQ(events.back(), "clear");
  EXPECT_EQ(std::count(events.begin(), events.end(), "clear"), 1);
}

using ChiselAloneTest = testing_support::EngineTest;

TEST_F(ChiselAloneTest, TheSweptPolygonIsTheHullOfTheOutlineAtBothEnds) {
  struct Case {
    std::string name;
    glm::vec2 begin, end;
    IntPolygon expected;
  };
  constexpr long long u = 1000000;
  const std::vector<Case> cases = {
      // The swept outline: vertex 1 at the old position, 1, 2, 3, 0 at the new, 0 at the old.
      {"up", {0, 0}, {0, 2}, {{u, -u}, {u, u}, {u, 3 * u}, {-u, 3 * u}, {-u, u}, {-u, -u}}},
      {"right", {0, 0}, {2, 0}, {{-u, -u}, {u, -u}, {3 * u, -u}, {3 * u, u}, {u, u}, {-u, u}}},
      {"diagonal",
       {0, 0},
       {1, 1},
       {{u, -u}, {2 * u, 0}, {2 * u, 2 * u}, {0, 2 * u}, {-u, u}, {-u, -u}}},
      // Cancelled by the clamp: two points on the same spot, nothing to remove.
      {"cancelled", {0.5f, 0}, {0.5f, 0}, {{-u / 2, -u}, {-u / 2, -u}}},
  };
  platform::GameObject* object = scene().CreateObject("chisel");
  auto* chisel = object->AddComponent<spindle::Chisel>();
  chisel->basePolygon = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    chisel->BuildClipPolygon(c.begin, c.end);
    EXPECT_EQ(chisel->Polygon(), c.expected);
  }
}

TEST_F(ChiselAloneTest, AnOutlineThatIsNotConvexOrNotCounterClockwiseIsReportedAtStart) {
  struct Case {
    std::string name;
    std::vector<glm::vec2> outline;
    bool reported;
  };
  const std::vector<Case> cases = {
      {"Square", TurningSceneOptions::SquareChisel(0.2f), false},
      {"Clockwise", {{-0.1f, 0}, {-0.1f, 0.2f}, {0.1f, 0.2f}, {0.1f, 0}}, true},
      {"Dart", {{-0.1f, 0}, {0, 0.05f}, {0.1f, 0}, {0, 0.2f}}, true},
      // No outline at all (a round chisel whose creator has not run yet, say).
      {"Empty", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartEngine();
    platform::Log::ClearRecent();
    TurningSceneOptions options;
    options.chiselOutline = c.outline;
    options.chiselName = "Chisel" + c.name;
    const auto lathe = testing_support::BuildTurningScene(*engine, options);
    if (c.outline.empty()) lathe.chiselOutline->SetPoints(std::vector<glm::vec2>{});
    Frames(1);
    lathe.chisel->move = {0, 0.1f};  // a move with no outline sweeps nothing
    Frames(2, 0.02);
    EXPECT_EQ(lathe.wood->polygon()->size(), 4u);
    // The chisel's own line quotes the name in double quotes (the collider's in single ones).
    EXPECT_EQ(platform::Log::Contains(platform::Log::Level::Error, "\"Chisel" + c.name + "\""),
              c.reported);
    if (c.reported) {
      EXPECT_TRUE(platform::Log::Contains(platform::Log::Level::Error, "not convex"));
    }
  }
}

// The chisel with a button on a canvas over part of the screen.
class ChiselUnderButtonTest : public LatheFixture<ui_test::UiTest> {
 protected:
  ChiselUnderButtonTest() {
    Build();
    // Canvas (0, 0)..(300, 300) at the bottom-left: pixels 0..150.
    auto* image = Widget<platform::Image>("reset", {0, 0}, {150, 150}, {300, 300});
    image->gameObject().AddComponent<platform::Button>();
    Frames(1);
  }
};

TEST_F(ChiselUnderButtonTest, ATouchThatBeginsOnAButtonNeverStartsADrag) {
  const glm::vec2 start = chiselPosition();
  script.Press(0, {75, 75});
  Frames(1);
  ASSERT_TRUE(engine->eventSystem().IsPointerOverWidget(0));
  EXPECT_FALSE(lathe.chisel->drag.touched());
  // Sliding off the button and on across the screen moves nothing.
  script.Drag(0, {300, 300}, 10);
  Frames(10);
  script.Release(0);
  Frames(3);
  EXPECT_EQ(chiselPosition(), start);

  // The same gesture begun off the button drags the chisel.
  script.Press(0, {300, 75}).Drag(0, {330, 75}, 3);
  Frames(6);
  EXPECT_TRUE(lathe.chisel->drag.touched());
  EXPECT_NEAR(chiselPosition().x - start.x, 30.0f / 240.0f, kTolerance);
}

}  // namespace
