/*
 * Checks how queued input events become the touches, keys and pointer of a frame. The first tests
 * push events into a bare Input and call BeginFrame, which turns what has arrived into the state
 * of that frame; the scripted tests let the engine do this while a script supplies the events.
 * Touches are compared as text through Describe, so an expected frame reads as one short string
 * and a mismatch shows finger, phase, position and movement together.
 */
#include "platform/input/input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/engine_test.h"

namespace {

using platform::Input;
using platform::InputEvent;
using platform::Key;
using platform::Touch;
using platform::TouchPhase;
using Kind = InputEvent::Kind;

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new phase; the return after it covers values outside the enum.
const char* PhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began:
      return "Began";
    case TouchPhase::Moved:
      return "Moved";
    case TouchPhase::Stationary:
      return "Stationary";
    case TouchPhase::Ended:
      return "Ended";
    case TouchPhase::Canceled:
      return "Canceled";
  }
  return "?";
}

// Writes whole numbers without decimals to keep the expected strings short. std::to_string gives
// six decimals, so 10 starts as "10.000000", loses its zeros to become "10." and then loses the
// point; 2.5 ends as "2.5".
std::string Format(glm::vec2 v) {
  auto n = [](float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "(" + n(v.x) + "," + n(v.y) + ")";
}

// The frame's touches as text: "finger:Phase(x,y)+(dx,dy)", one after the other.
std::string Describe(const std::vector<Touch>& touches) {
  // No touches give an empty string, which is how the cases write a frame without any.
  std::string text;
  for (const Touch& t : touches) {
    if (!text.empty()) text += " ";
    text += std::to_string(t.fingerId) + ":" + PhaseName(t.phase) + Format(t.position) + "+" +
            Format(t.deltaPosition);
  }
  return text;
}

InputEvent Down(int finger, glm::vec2 p) {
  return {Kind::FingerDown, finger, p};
}
InputEvent Move(int finger, glm::vec2 p) {
  return {Kind::FingerMove, finger, p};
}
InputEvent Up(int finger, glm::vec2 p) {
  return {Kind::FingerUp, finger, p};
}
// A cancel carries no place of its own; the touch is expected to be shown where it last was.
InputEvent Cancel(int finger) {
  return {Kind::FingerCancel, finger, {}};
}

// One call of BeginFrame: what is pushed before it and what must be seen after it.
struct FrameStep {
  std::vector<InputEvent> events;  // arriving before the frame
  std::string touches;             // what the frame shows
};

struct TouchCase {
  const char* name;
  std::vector<FrameStep> frames;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of the
// raw bytes of the case.
void PrintTo(const TouchCase& c, std::ostream* os) {
  *os << c.name;
}

class TouchPhaseTest : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhaseTest, FramesShowTheExpectedTouches) {
  // One Input lives through all steps of a case, since phases and movement depend on the frames
  // before.
  Input input;
  int frame = 0;
  for (const FrameStep& step : GetParam().frames) {
    for (const InputEvent& e : step.events) input.Push(e);
    input.BeginFrame();
    EXPECT_EQ(Describe(input.touches()), step.touches) << "frame " << frame;
    EXPECT_EQ(input.touchCount(), static_cast<int>(input.touches().size()));
    ++frame;
  }
}

// A finger shows one phase per frame, so events that need more spread over later frames. In
// TwoTapsInOneFrame four events arrive together and take four frames: Began and Ended at (1,1),
// then Began and Ended at (7,7). Moves are folded into the phase being shown: in
// PressMoveAndReleaseInOneFrame the press appears at (5,4), where the move led, and the release at
// (6,4) follows a frame later with a movement of (1,0). A second press of a finger that is already
// down changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, TouchPhaseTest,
    ::testing::Values(
        TouchCase{"PressHoldMoveRelease",
                  {{{Down(0, {10, 20})}, "0:Began(10,20)+(0,0)"},
                   {{}, "0:Stationary(10,20)+(0,0)"},
                   {{Move(0, {15, 18})}, "0:Moved(15,18)+(5,-2)"},
                   // Several moves in a frame: the movement since the previous frame.
                   {{Move(0, {20, 18}), Move(0, {25, 30})}, "0:Moved(25,30)+(10,12)"},
                   {{}, "0:Stationary(25,30)+(0,0)"},
                   {{Up(0, {26, 30})}, "0:Ended(26,30)+(1,0)"},
                   {{}, ""}}},
        TouchCase{"MoveBackToTheSamePlaceIsStationary",
                  {{{Down(0, {1, 1})}, "0:Began(1,1)+(0,0)"},
                   {{Move(0, {9, 9}), Move(0, {1, 1})}, "0:Stationary(1,1)+(0,0)"}}},
        TouchCase{"MovesInTheFrameOfThePressAreNotMovement",
                  {{{Down(0, {1, 1}), Move(0, {4, 5})}, "0:Began(4,5)+(0,0)"},
                   {{}, "0:Stationary(4,5)+(0,0)"}}},
        TouchCase{"PressAndReleaseInOneFrame",
                  {{{Down(0, {3, 4}), Up(0, {3, 4})}, "0:Began(3,4)+(0,0)"},
                   {{}, "0:Ended(3,4)+(0,0)"},
                   {{}, ""}}},
        TouchCase{"PressMoveAndReleaseInOneFrame",
                  {{{Down(0, {3, 4}), Move(0, {5, 4}), Up(0, {6, 4})}, "0:Began(5,4)+(0,0)"},
                   {{}, "0:Ended(6,4)+(1,0)"},
                   {{}, ""}}},
        TouchCase{"PressedAgainInTheFrameItEnds",
                  {{{Down(0, {1, 1})}, "0:Began(1,1)+(0,0)"},
                   {{Up(0, {2, 1}), Down(0, {50, 60})}, "0:Ended(2,1)+(1,0)"},
                   {{}, "0:Began(50,60)+(0,0)"},
                   {{}, "0:Stationary(50,60)+(0,0)"}}},
        TouchCase{"TwoTapsInOneFrame",
                  {{{Down(0, {1, 1}), Up(0, {1, 1}), Down(0, {7, 7}), Up(0, {7, 7})},
                    "0:Began(1,1)+(0,0)"},
                   {{}, "0:Ended(1,1)+(0,0)"},
                   {{}, "0:Began(7,7)+(0,0)"},
                   {{}, "0:Ended(7,7)+(0,0)"},
                   {{}, ""}}},
        TouchCase{"Canceled",
                  {{{Down(0, {1, 1})}, "0:Began(1,1)+(0,0)"},
                   {{Cancel(0)}, "0:Canceled(1,1)+(0,0)"},
                   {{}, ""}}},
        TouchCase{"PressAndCancelInOneFrame",
                  {{{Down(0, {1, 1}), Cancel(0)}, "0:Began(1,1)+(0,0)"},
                   {{}, "0:Canceled(1,1)+(0,0)"},
                   {{}, ""}}},
        TouchCase{"TwoFingersKeepTheirOwnPhases",
                  {{{Down(0, {1, 1})}, "0:Began(1,1)+(0,0)"},
                   {{Down(1, {9, 9}), Move(0, {2, 1})}, "0:Moved(2,1)+(1,0) 1:Began(9,9)+(0,0)"},
                   {{Up(0, {2, 1})}, "0:Ended(2,1)+(0,0) 1:Stationary(9,9)+(0,0)"},
                   {{Move(1, {9, 5})}, "1:Moved(9,5)+(0,-4)"}}},
        TouchCase{"EventsOfUnknownFingersAreIgnored",
                  {{{Move(3, {1, 1}), Up(3, {1, 1}), Cancel(3)}, ""},
                   {{Down(3, {1, 1}), Down(3, {5, 5})}, "3:Began(1,1)+(0,0)"}}}),
    testing_support::CaseName());

TEST(InputTest, KeysAreDownForOneFrameHeldUntilReleasedThenUpForOneFrame) {
  Input input;
  // Joins the three queries into one string, so that a check also fails when a state is set that
  // should not be. "down " and "held " end in a space, hence the trailing one in the expected
  // texts.
  auto state = [&](Key key) {
    return std::string(input.GetKeyDown(key) ? "down " : "") + (input.GetKey(key) ? "held " : "") +
           (input.GetKeyUp(key) ? "up" : "");
  };
  input.Push({Kind::KeyDown, 0, {}, Key::Space});
  input.BeginFrame();
  EXPECT_EQ(state(Key::Space), "down held ");
  EXPECT_EQ(state(Key::Escape), "");
  input.Push({Kind::KeyDown, 0, {}, Key::Space});  // auto-repeat: no new press
  input.BeginFrame();
  EXPECT_EQ(state(Key::Space), "held ");
  input.Push({Kind::KeyUp, 0, {}, Key::Space});
  input.BeginFrame();
  // In the frame of the release the key no longer counts as held.
  EXPECT_EQ(state(Key::Space), "up");
  input.BeginFrame();
  EXPECT_EQ(state(Key::Space), "");
  // A press and release within one frame is not lost.
  input.Push({Kind::KeyDown, 0, {}, Key::Enter});
  // Both edges fall into one frame: the press is still reported, yet the key is not held, because
  // it is already up when the frame begins.
  input.Push({Kind::KeyUp, 0, {}, Key::Enter});
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Enter));
  EXPECT_FALSE(input.GetKey(Key::Enter));
  input.BeginFrame();
  EXPECT_EQ(state(Key::Enter), "");
}

TEST(InputTest, PointerFollowsTheMouseAndTheLatestFinger) {
  Input input;
  input.Push({Kind::PointerMove, 0, {5, 6}});
  input.BeginFrame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(5, 6));
  // Mouse movement sets the pointer without creating a touch.
  EXPECT_EQ(input.touchCount(), 0);
  input.Push(Down(0, {10, 10}));
  input.Push(Down(1, {20, 30}));
  input.BeginFrame();
  // Both fingers went down in this frame; the later event decides.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(20, 30));
  input.Push(Move(0, {11, 12}));
  input.BeginFrame();
  // Any finger that moves takes the pointer over, not just the last one pressed.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(11, 12));
  input.Push(Up(1, {21, 31}));
  input.BeginFrame();
  // A release carries a position too, and the pointer goes there.
  EXPECT_EQ(input.pointerPosition(), glm::vec2(21, 31));
  input.Push(Cancel(0));
  input.BeginFrame();
  EXPECT_EQ(input.pointerPosition(), glm::vec2(21, 31));  // a cancel is not a position
}

// The scripted source drives the engine's input one frame per step, as the tests of the game
// and the autoplay player use it.
class ScriptedInputTest : public testing_support::EngineTest {
 protected:
  std::string Touches() { return Describe(engine->input().touches()); }
};

TEST_F(ScriptedInputTest, DragInterpolatesOverItsFramesAndThePointerFollows) {
  // Press takes 1 frame, the drag 4, the wait 1 and the release 1, which makes the 7 pending
  // frames. The drag covers (40,-40), so each of its frames moves by (10,-10).
  script.Press(0, {100, 100}).Drag(0, {140, 60}, 4).Wait(1).Release(0);
  EXPECT_EQ(script.pendingFrames(), 7u);
  const char* expected[] = {"0:Began(100,100)+(0,0)",   "0:Moved(110,90)+(10,-10)",
                            "0:Moved(120,80)+(10,-10)", "0:Moved(130,70)+(10,-10)",
                            "0:Moved(140,60)+(10,-10)", "0:Stationary(140,60)+(0,0)",
                            "0:Ended(140,60)+(0,0)"};
  for (const char* touches : expected) {
    Frames(1);
    EXPECT_EQ(Touches(), touches);
    EXPECT_EQ(engine->input().pointerPosition(), engine->input().GetTouch(0).position);
  }
  EXPECT_TRUE(script.finished());
  Frames(1);
  EXPECT_EQ(Touches(), "");
  // The pointer stays at the last position after the touch has gone.
  EXPECT_EQ(engine->input().pointerPosition(), glm::vec2(140, 60));
}

TEST_F(ScriptedInputTest, TapAndKeyPressTakeTwoFramesAndADragAtLeastOne) {
  // Seven frames in all: two for the tap, two for the key, and one each for press, drag and
  // release. A drag over 0 frames still takes one and covers its whole distance in it.
  script.Tap(2, {5, 5}).KeyPress(Key::A).Press(1, {0, 0}).Drag(1, {9, 9}, 0).Release(1);
  Frames(1);
  EXPECT_EQ(Touches(), "2:Began(5,5)+(0,0)");
  Frames(1);
  EXPECT_EQ(Touches(), "2:Ended(5,5)+(0,0)");
  Frames(1);
  // The tap is over before the key goes down: queued steps run one after the other, not together.
  EXPECT_EQ(Touches(), "");
  EXPECT_TRUE(engine->input().GetKeyDown(Key::A));
  Frames(1);
  EXPECT_TRUE(engine->input().GetKeyUp(Key::A));
  Frames(1);
  EXPECT_EQ(Touches(), "1:Began(0,0)+(0,0)");
  Frames(1);
  EXPECT_EQ(Touches(), "1:Moved(9,9)+(9,9)");
  Frames(1);
  EXPECT_EQ(Touches(), "1:Ended(9,9)+(0,0)");
  EXPECT_TRUE(script.finished());
}

}  // namespace
