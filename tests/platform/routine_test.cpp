#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/case_name.h"
#include "support/engine_test.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::WaitForSeconds;
using platform::WaitForSecondsRealtime;
using platform::WaitUntil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Frames of an exact binary fraction of a second, so that waits end on a known frame.
constexpr double kQuarter = 0.25;

// Routines need an owner; this one does nothing else.
class Host : public Component {};

// Logs `name:i` and then waits a frame, `steps` times; logs `name:end` when it returns.
Routine Counter(std::vector<std::string>& log, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    log.push_back(name + ":" + std::to_string(i));
    co_await NextFrame{};
  }
  log.push_back(name + ":end");
}

class RoutineTest : public testing_support::EngineTest {
 protected:
  RoutineTest() {
    object = scene().CreateObject("host");
    host = object->AddComponent<Host>();
  }

  GameObject* object;
  Host* host;
  std::vector<std::string> log;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOneStepAFrame) {
  host->StartRoutine(Counter(log, "r", 2));
  EXPECT_THAT(log, ElementsAre("r:0"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("r:0", "r:1"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("r:0", "r:1", "r:end"));
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

// Update comes before the routines in a frame: a routine started in Update must not be
// resumed by that same frame's routine pass.
TEST_F(RoutineTest, RoutineStartedInUpdateResumesOnTheFollowingFrame) {
  struct Starter : Component {
    std::vector<std::string>* log = nullptr;
    bool started = false;
    void Update() override {
      log->push_back("update");
      if (!std::exchange(started, true)) StartRoutine(Counter(*log, "r", 1));
    }
  };
  auto* starter = scene().CreateObject("starter")->AddComponent<Starter>();
  starter->log = &log;
  Frames(1);
  EXPECT_THAT(log, ElementsAre("update", "r:0"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("update", "r:0", "update", "r:end"));
}

enum class Clock { Game, Real };

struct WaitCase {
  const char* name;
  Clock clock;
  float seconds;
  float timeScale;
  int framesToResume;  // quarter-second frames; -1: not within kNever frames
};
void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}
constexpr int kNever = 40;

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

Routine WaitOnce(Clock clock, float seconds, bool& resumed) {
  if (clock == Clock::Game) {
    co_await WaitForSeconds{seconds};
  } else {
    co_await WaitForSecondsRealtime{seconds};
  }
  resumed = true;
}

TEST_P(RoutineWaitTest, ResumesOnTheFrameItsClockReachesTheDeadline) {
  const WaitCase& c = GetParam();
  engine->time().SetTimeScale(c.timeScale);
  bool resumed = false;
  host->StartRoutine(WaitOnce(c.clock, c.seconds, resumed));
  if (c.framesToResume < 0) {
    Frames(kNever, kQuarter);
    EXPECT_FALSE(resumed);
    return;
  }
  Frames(c.framesToResume - 1, kQuarter);
  EXPECT_FALSE(resumed);
  Frames(1, kQuarter);
  EXPECT_TRUE(resumed);
}

INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"GameSeconds", Clock::Game, 1.0f, 1.0f, 4},
                      WaitCase{"GameSecondsAtHalfSpeed", Clock::Game, 1.0f, 0.5f, 8},
                      WaitCase{"GameSecondsAtDoubleSpeed", Clock::Game, 1.0f, 2.0f, 2},
                      WaitCase{"GameSecondsFrozen", Clock::Game, 1.0f, 0.0f, -1},
                      WaitCase{"ZeroGameSecondsIsOneFrame", Clock::Game, 0.0f, 1.0f, 1},
                      WaitCase{"RealSeconds", Clock::Real, 1.0f, 1.0f, 4},
                      WaitCase{"RealSecondsAtHalfSpeed", Clock::Real, 1.0f, 0.5f, 4},
                      WaitCase{"RealSecondsFrozen", Clock::Real, 1.0f, 0.0f, 4}),
    testing_support::CaseName());

// A pause screen sets the time scale to 0: game-time waits stand still for as long as it
// lasts and then go on with the time they had left, while real-time waits run through it.
TEST_F(RoutineTest, GameWaitStandsStillUnderTimeScaleZeroWhileRealtimeWaitGoesOn) {
  bool game = false, real = false;
  host->StartRoutine(WaitOnce(Clock::Game, 1.0f, game));
  Frames(2, kQuarter);  // half of the game wait has passed
  engine->time().SetTimeScale(0);
  host->StartRoutine(WaitOnce(Clock::Real, 1.0f, real));
  Frames(3, kQuarter);
  EXPECT_FALSE(real);
  Frames(1, kQuarter);
  EXPECT_TRUE(real);
  Frames(20, kQuarter);
  EXPECT_FALSE(game);

  engine->time().SetTimeScale(1);
  Frames(1, kQuarter);
  EXPECT_FALSE(game);
  Frames(1, kQuarter);
  EXPECT_TRUE(game);
}

Routine TwoConditions(std::vector<std::string>& log, bool& flag, int& checks) {
  auto check = [&flag, &checks] {
    ++checks;
    return flag;
  };
  log.push_back("waiting");
  co_await WaitUntil{check};
  log.push_back("first");
  flag = false;
  co_await WaitUntil{check};
  log.push_back("second");
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameItsConditionHolds) {
  bool ready = true;
  int checks = 0;
  host->StartRoutine(TwoConditions(log, ready, checks));
  // Even a condition that already holds is first checked on the next frame.
  EXPECT_THAT(log, ElementsAre("waiting"));
  EXPECT_EQ(checks, 0);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("waiting", "first"));
  Frames(5);
  EXPECT_THAT(log, ElementsAre("waiting", "first"));
  EXPECT_EQ(checks, 6);  // once a frame
  ready = true;
  Frames(1);
  EXPECT_THAT(log, ElementsAre("waiting", "first", "second"));
}

Routine Nested(std::vector<std::string>& log, int depth) {
  log.push_back("in:" + std::to_string(depth));
  if (depth > 0) co_await Nested(log, depth - 1);
  co_await NextFrame{};
  log.push_back("out:" + std::to_string(depth));
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  host->StartRoutine(Nested(log, 2));
  EXPECT_THAT(log, ElementsAre("in:2", "in:1", "in:0"));
  // Each level waits one frame after its child ends.
  Frames(1);
  EXPECT_THAT(log, ElementsAre("in:2", "in:1", "in:0", "out:0"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("in:2", "in:1", "in:0", "out:0", "out:1"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("in:2", "in:1", "in:0", "out:0", "out:1", "out:2"));
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

Routine NeverWaits(std::vector<std::string>& log) {
  log.push_back("child");
  co_return;
}

Routine AwaitsNeverWaits(std::vector<std::string>& log) {
  co_await NeverWaits(log);
  log.push_back("after child");
  co_await NextFrame{};
  co_await NeverWaits(log);
  log.push_back("done");
}

TEST_F(RoutineTest, AwaitedRoutineThatNeverWaitsContinuesTheCallerAtOnce) {
  host->StartRoutine(AwaitsNeverWaits(log));
  EXPECT_THAT(log, ElementsAre("child", "after child"));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("child", "after child", "child", "done"));
}

enum class Action {
  DisableComponent,
  DeactivateObject,
  DeactivateParent,
  DestroyObject,
  DestroyComponent
};

struct OwnerCase {
  const char* name;
  Action action;
  // Steps the routine still takes in the five frames after the action: destruction takes
  // effect at the end of the frame, so the routine still runs in that frame.
  int stepsAfter;
};
void PrintTo(const OwnerCase& c, std::ostream* os) {
  *os << c.name;
}

class RoutineOwnerTest : public RoutineTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(RoutineOwnerTest, RoutineStopsWithItsObjectButNotWithItsComponent) {
  const OwnerCase& c = GetParam();
  GameObject* parent = scene().CreateObject("parent");
  object->transform().SetParent(&parent->transform());
  host->StartRoutine(Counter(log, "r", 100));
  // Nested routines stop with the one that awaits them.
  host->StartRoutine(Nested(log, 3));
  Frames(1);
  log.clear();
  switch (c.action) {
    case Action::DisableComponent:
      host->SetEnabled(false);
      break;
    case Action::DeactivateObject:
      object->SetActive(false);
      break;
    case Action::DeactivateParent:
      parent->SetActive(false);
      break;
    case Action::DestroyObject:
      scene().Destroy(object);
      break;
    case Action::DestroyComponent:
      scene().Destroy(host);
      break;
  }
  Frames(5);
  std::vector<std::string> counterSteps;
  for (const std::string& line : log)
    if (line.starts_with("r:")) counterSteps.push_back(line);
  EXPECT_EQ(static_cast<int>(counterSteps.size()), c.stepsAfter);
  if (c.action == Action::DisableComponent) return;
  EXPECT_EQ(engine->routines().runningCount(), 0u);
  if (c.stepsAfter == 0) {
    // Coming back does not bring the routines back.
    log.clear();
    object->SetActive(true);
    parent->SetActive(true);
    Frames(3);
    EXPECT_THAT(log, IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineOwnerTest,
    ::testing::Values(OwnerCase{"DisableComponent", Action::DisableComponent, 5},
                      OwnerCase{"DeactivateObject", Action::DeactivateObject, 0},
                      OwnerCase{"DeactivateParent", Action::DeactivateParent, 0},
                      OwnerCase{"DestroyObject", Action::DestroyObject, 1},
                      OwnerCase{"DestroyComponent", Action::DestroyComponent, 1}),
    testing_support::CaseName());

TEST_F(RoutineTest, StartingOnAnInactiveObjectRunsNothing) {
  object->SetActive(false);
  EXPECT_FALSE(host->StartRoutine(Counter(log, "r", 3)));
  object->SetActive(true);
  Frames(3);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatRoutine) {
  RoutineHandle a = host->StartRoutine(Counter(log, "a", 100));
  RoutineHandle b = host->StartRoutine(Counter(log, "b", 2));
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a.id, b.id);
  host->StopRoutine(a);
  Frames(3);
  EXPECT_THAT(log, ElementsAre("a:0", "b:0", "b:1", "b:end"));
  // Stopping a finished or stopped routine is harmless.
  host->StopRoutine(a);
  host->StopRoutine(b);
  host->StopRoutine({});

  host->StartRoutine(Counter(log, "c", 100));
  host->StartRoutine(Counter(log, "d", 100));
  log.clear();
  host->StopAllRoutines();
  Frames(2);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

// A routine that ends its own life must not touch what it freed. These run under
// AddressSanitizer in the debug build.
class SelfEnding : public Component {
 public:
  enum class How { Deactivate, Destroy, StopSelf, StopAll, Return };

  Routine Run(How how, bool waitFirst, std::vector<std::string>& log) {
    if (waitFirst) co_await NextFrame{};
    log.push_back("ending");
    switch (how) {
      case How::Deactivate:
        gameObject().SetActive(false);
        break;
      case How::Destroy:
        engine().scene().Destroy(&gameObject());
        break;
      case How::StopSelf:
        StopRoutine(self);
        break;
      case How::StopAll:
        StopAllRoutines();
        break;
      case How::Return:
        co_return;
    }
    co_await NextFrame{};
    log.push_back("after");
    co_await NextFrame{};
    log.push_back("never");
  }

  RoutineHandle self;
};

struct SelfEndCase {
  const char* name;
  SelfEnding::How how;
  bool waitFirst;
  std::vector<std::string> expected;
};
void PrintTo(const SelfEndCase& c, std::ostream* os) {
  *os << c.name;
}

class RoutineSelfEndTest : public RoutineTest, public ::testing::WithParamInterface<SelfEndCase> {};

TEST_P(RoutineSelfEndTest, RoutineThatEndsItselfStopsCleanly) {
  const SelfEndCase& c = GetParam();
  auto* self = object->AddComponent<SelfEnding>();
  self->self = self->StartRoutine(self->Run(c.how, c.waitFirst, log));
  // Other routines on the scheduler are not disturbed.
  auto* other = scene().CreateObject("other")->AddComponent<Host>();
  other->StartRoutine(Counter(log, "o", 3));
  Frames(6);
  EXPECT_EQ(log, c.expected);
  EXPECT_EQ(engine->routines().runningCount(), 0u);
}

using How = SelfEnding::How;
INSTANTIATE_TEST_SUITE_P(
    Cases, RoutineSelfEndTest,
    ::testing::Values(
        SelfEndCase{
            "DeactivateAtOnce", How::Deactivate, false, {"ending", "o:0", "o:1", "o:2", "o:end"}},
        SelfEndCase{
            "DeactivateLater", How::Deactivate, true, {"o:0", "ending", "o:1", "o:2", "o:end"}},
        // Destruction takes effect at the end of the next frame: the routine takes that
        // frame's step.
        SelfEndCase{"DestroyAtOnce",
                    How::Destroy,
                    false,
                    {"ending", "o:0", "after", "o:1", "o:2", "o:end"}},
        SelfEndCase{"DestroyLater", How::Destroy, true, {"o:0", "ending", "o:1", "o:2", "o:end"}},
        SelfEndCase{"StopSelfLater", How::StopSelf, true, {"o:0", "ending", "o:1", "o:2", "o:end"}},
        SelfEndCase{"StopAllAtOnce", How::StopAll, false, {"ending", "o:0", "o:1", "o:2", "o:end"}},
        SelfEndCase{"ReturnAtOnce", How::Return, false, {"ending", "o:0", "o:1", "o:2", "o:end"}}),
    testing_support::CaseName());

}  // namespace

namespace {

// Marks `destroyed` when the routine frame holding it goes.
struct FrameGuard {
  bool& destroyed;
  ~FrameGuard() { destroyed = true; }
};

Routine FailsAfterAFrame() {
  co_await NextFrame{};
  throw std::runtime_error("broken routine");
}

Routine AwaitsAFailure(std::vector<std::string>& log) {
  co_await FailsAfterAFrame();
  log.push_back("caller went on");
}

Routine HoldsAGuard(bool& destroyed) {
  FrameGuard guard{destroyed};
  for (;;) co_await NextFrame{};
}

// A routine that throws takes itself (and the routine awaiting it) out; the scheduler is left
// as it was, so the other routines run on and stopping still frees a routine at once.
TEST_F(RoutineTest, ARoutineThatThrowsLeavesTheOthersRunning) {
  host->StartRoutine(AwaitsAFailure(log));
  host->StartRoutine(Counter(log, "c", 3));
  EXPECT_THROW(Frames(1), std::runtime_error);
  Frames(3);
  EXPECT_THAT(log, ElementsAre("c:0", "c:1", "c:2", "c:end"));
  EXPECT_EQ(engine->routines().runningCount(), 0u);

  bool destroyed = false;
  RoutineHandle held = host->StartRoutine(HoldsAGuard(destroyed));
  host->StopRoutine(held);
  EXPECT_TRUE(destroyed);
}

}  // namespace
