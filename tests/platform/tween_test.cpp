#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "support/case_name.h"
#include "support/engine_test.h"

namespace {

using platform::CanvasGroup;
using platform::Ease;
using platform::GameObject;
using platform::Tween;

// Frames of an exact binary fraction of a second, so that fractions of a tween are exact.
constexpr double kQuarter = 0.25;

class TweenTest : public testing_support::EngineTest {
 protected:
  // A tween of `value` through a getter and a setter.
  Tween& Number(float end, float duration) {
    return engine->tweens().To([this] { return value; }, [this](float v) { value = v; }, end,
                               duration);
  }

  float value = 0;
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "axis " << i;
}

struct EaseCase {
  const char* name;
  std::optional<Ease> ease;  // none: the default
  float atQuarters[3];       // eased fraction after 1, 2 and 3 quarters of the duration
};
void PrintTo(const EaseCase& c, std::ostream* os) {
  *os << c.name;
}

class TweenEaseTest : public TweenTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(TweenEaseTest, ValueFollowsTheEaseAndStartsOnTheNextFrame) {
  const EaseCase& c = GetParam();
  value = 10;
  Tween& tween = Number(30, 1.0f);
  if (c.ease) tween.SetEase(*c.ease);
  EXPECT_EQ(value, 10);  // nothing happens before the next frame
  for (float fraction : c.atQuarters) {
    Frames(1, kQuarter);
    EXPECT_FLOAT_EQ(value, 10 + 20 * fraction);
  }
  Frames(1, kQuarter);
  EXPECT_EQ(value, 30);
  EXPECT_EQ(engine->tweens().activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Eases, TweenEaseTest,
    ::testing::Values(EaseCase{"DefaultIsOutQuad", std::nullopt, {0.4375f, 0.75f, 0.9375f}},
                      EaseCase{"Linear", Ease::Linear, {0.25f, 0.5f, 0.75f}},
                      EaseCase{"InQuad", Ease::InQuad, {0.0625f, 0.25f, 0.5625f}},
                      EaseCase{"InOutQuad", Ease::InOutQuad, {0.125f, 0.5f, 0.875f}}),
    testing_support::CaseName());

// Whatever the ease and however awkward the numbers, a finished tween sits exactly on its end
// value (a fade must reach 1, a panel its place) and completes once.
TEST_F(TweenTest, EveryEaseEndsExactlyOnTheEndValueAndCompletesOnce) {
  struct Span {
    float from, to;
  };
  for (Span span : {Span{0.1f, 0.7f}, Span{1e8f, 1.0f}, Span{-3.3f, 1e-3f}}) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
      SCOPED_TRACE("ease " + std::to_string(e) + " from " + std::to_string(span.from));
      value = span.from;
      int completes = 0;
      float valueAtComplete = 0;
      Number(span.to, 0.3f).SetEase(static_cast<Ease>(e)).OnComplete([&] {
        ++completes;
        valueAtComplete = value;
      });
      Frames(20);  // a little over 0.3 s
      EXPECT_EQ(value, span.to);
      EXPECT_EQ(valueAtComplete, span.to);
      EXPECT_EQ(completes, 1);
      Frames(3);
      EXPECT_EQ(completes, 1);
      EXPECT_EQ(engine->tweens().activeCount(), 0u);
    }
  }
}

TEST_F(TweenTest, ZeroDurationCompletesOnTheFirstFrame) {
  int completes = 0;
  Number(5, 0).OnComplete([&] { ++completes; });
  Frames(1);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  int updates = 0;
  Number(10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnUpdate([&] { ++updates; });
  Frames(1, kQuarter);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(updates, 0);
  value = 4;  // moved by something else while the tween waits
  Frames(1, kQuarter);
  EXPECT_EQ(value, 4);  // the delay is over: starts from where the value is now
  Frames(1, kQuarter);
  EXPECT_FLOAT_EQ(value, 5.5f);
  Frames(3, kQuarter);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(updates, 5);
}

TEST_F(TweenTest, OnUpdateRunsOnceAFrameAfterTheValueIsSet) {
  std::vector<float> seen;
  Number(1, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { seen.push_back(value); });
  Frames(6, kQuarter);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(TweenTest, MoveTweensTheWorldPositionUnderAMovedParent) {
  GameObject* parent = scene().CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalScale(glm::vec3(2));
  GameObject* child = scene().CreateObject("child", &parent->transform());
  child->transform().SetLocalPosition({1, 1, 0});  // world (12, 2, 0)
  engine->tweens().Move(child->transform(), {4, 6, 8}, 1.0f).SetEase(Ease::Linear);
  Frames(2, kQuarter);
  ExpectNear(child->transform().position(), {8, 4, 4});  // halfway in a straight world line
  Frames(2, kQuarter);
  ExpectNear(child->transform().position(), {4, 6, 8});
  ExpectNear(child->transform().localPosition(), {-3, 3, 4});
}

TEST_F(TweenTest, ScaleTweensTowardsAUniformScale) {
  GameObject* object = scene().CreateObject("o");
  object->transform().SetLocalScale({1, 2, 4});
  engine->tweens().Scale(object->transform(), 3, 1.0f).SetEase(Ease::Linear);
  Frames(2, kQuarter);
  EXPECT_EQ(object->transform().localScale(), glm::vec3(2, 2.5f, 3.5f));
  Frames(2, kQuarter);
  EXPECT_EQ(object->transform().localScale(), glm::vec3(3));
}

TEST_F(TweenTest, FadeTweensTheCanvasGroupAlpha) {
  auto* group = scene().CreateObject("panel")->AddComponent<CanvasGroup>();
  engine->tweens().Fade(*group, 0.2f, 0.5f).SetEase(Ease::Linear);
  Frames(1, kQuarter);
  EXPECT_FLOAT_EQ(group->alpha, 0.6f);
  Frames(1, kQuarter);
  EXPECT_EQ(group->alpha, 0.2f);
}

TEST_F(TweenTest, RealTimeTweenRunsUnderTimeScaleZeroWhileGameTweenStandsStill) {
  float game = 0, real = 0;
  auto& tweens = engine->tweens();
  tweens.To([&] { return game; }, [&](float v) { game = v; }, 1, 1.0f).SetEase(Ease::Linear);
  tweens.To([&] { return real; }, [&](float v) { real = v; }, 1, 1.0f)
      .SetEase(Ease::Linear)
      .SetUpdate(true);
  Frames(1, kQuarter);
  EXPECT_EQ(game, 0.25f);
  EXPECT_EQ(real, 0.25f);
  engine->time().SetTimeScale(0);
  Frames(2, kQuarter);
  EXPECT_EQ(game, 0.25f);
  EXPECT_EQ(real, 0.75f);
  Frames(10, kQuarter);
  EXPECT_EQ(game, 0.25f);
  EXPECT_EQ(real, 1);
  engine->time().SetTimeScale(1);
  Frames(1, kQuarter);
  EXPECT_EQ(game, 0.5f);
}

enum class Gone { Object, Parent, Component };

struct GoneCase {
  const char* name;
  Gone gone;
  bool fade;  // Fade on the object's canvas group, or Move of its transform
};

TEST_F(TweenTest, TweenWhoseTargetIsDestroyedIsDroppedSilently) {
  const GoneCase cases[] = {{"move, object destroyed", Gone::Object, false},
                            {"move, parent destroyed", Gone::Parent, false},
                            {"fade, object destroyed", Gone::Object, true},
                            {"fade, group destroyed", Gone::Component, true}};
  for (const GoneCase& c : cases) {
    for (float delay : {0.0f, 1.0f}) {
      SCOPED_TRACE(std::string(c.name) + (delay > 0 ? ", in its delay" : ""));
      GameObject* parent = scene().CreateObject("parent");
      GameObject* object = scene().CreateObject("o", &parent->transform());
      auto* group = object->AddComponent<CanvasGroup>();
      platform::Ref<GameObject> parentRef(parent);
      int calls = 0;
      auto count = [&] { ++calls; };
      auto& tweens = engine->tweens();
      Tween& tween =
          c.fade ? tweens.Fade(*group, 0, 1) : tweens.Move(object->transform(), {5, 5, 5}, 1);
      tween.SetDelay(delay).OnUpdate(count).OnComplete(count);
      Frames(1);
      switch (c.gone) {
        case Gone::Object:
          scene().Destroy(object);
          break;
        case Gone::Parent:
          scene().Destroy(parent);
          break;
        case Gone::Component:
          scene().Destroy(group);
          break;
      }
      Frames(1);  // destruction takes effect at the end of this frame
      calls = 0;
      Frames(130);
      EXPECT_EQ(calls, 0);
      EXPECT_EQ(tweens.activeCount(), 0u);
      scene().Destroy(parentRef.get());
      Frames(1);
    }
  }
}

// Killing (even with completion) a tween whose target went away since the last tween pass
// must not reach for the target.
TEST_F(TweenTest, KillWithCompleteAfterTheTargetIsDestroyedDropsTheTween) {
  GameObject* object = scene().CreateObject("o");
  auto* group = object->AddComponent<CanvasGroup>();
  int completes = 0;
  auto& tweens = engine->tweens();
  const uint64_t move = tweens.Move(object->transform(), {1, 1, 1}, 1).id();
  const uint64_t scale = tweens.Scale(object->transform(), 2, 1).SetDelay(5).id();
  const uint64_t fade = tweens.Fade(*group, 0, 1).OnComplete([&] { ++completes; }).id();
  Frames(1);
  scene().Destroy(object);
  Frames(1);
  tweens.Kill(move, true);
  tweens.Kill(scale, true);
  tweens.Kill(fade, true);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
  Frames(1);
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
  auto& tweens = engine->tweens();
  int completes = 0;
  auto complete = [&] { ++completes; };

  const uint64_t plain = Number(10, 1.0f).SetEase(Ease::Linear).OnComplete(complete).id();
  Frames(2, kQuarter);
  EXPECT_TRUE(tweens.IsTweening(plain));
  tweens.Kill(plain);
  EXPECT_FALSE(tweens.IsTweening(plain));
  Frames(4, kQuarter);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(completes, 0);

  value = 0;
  const uint64_t toEnd = Number(1e8f, 1.0f).SetEase(Ease::OutExpo).OnComplete(complete).id();
  Frames(1, kQuarter);
  tweens.Kill(toEnd, true);
  EXPECT_EQ(value, 1e8f);
  EXPECT_EQ(completes, 1);
  tweens.Kill(toEnd, true);  // already gone
  Frames(4, kQuarter);
  EXPECT_EQ(completes, 1);

  // During the delay: the start is read at the kill, the end is reached all the same.
  value = 3;
  const uint64_t delayed = Number(7, 1.0f).SetDelay(2).OnComplete(complete).id();
  Frames(1, kQuarter);
  tweens.Kill(delayed, true);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(completes, 2);
  tweens.Kill(12345, true);  // unknown: nothing happens
  EXPECT_EQ(completes, 2);
}

// Completion callbacks chain the next tween (fade out, then in), whether the tween ends by
// itself or is killed with completion.
TEST_F(TweenTest, CompletionMayStartTheNextTween) {
  auto& tweens = engine->tweens();
  float other = 0, scratch = 0;
  auto chain = [&] {
    Number(-1, 1.0f).SetEase(Ease::Linear);
    // More tweens, so that the list has to grow while it is walked.
    for (int i = 0; i < 7; ++i) tweens.To([&] { return scratch; }, [](float) {}, 1, 9.0f);
  };
  const uint64_t first = Number(1, 1.0f).OnComplete(chain).id();
  tweens.To([&] { return other; }, [&](float v) { other = v; }, 1, 2.0f).OnComplete(chain);
  tweens.Kill(first, true);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(tweens.activeCount(), 9u);
  Frames(2, kQuarter);
  EXPECT_FLOAT_EQ(value, 0);  // the chained tween started from 1
  Frames(6, kQuarter);        // the second ends and chains again
  EXPECT_EQ(other, 1);
  EXPECT_EQ(tweens.activeCount(), 15u);
}

// A callback that finishes its own tween early on the tween's last frame: one completion.
TEST_F(TweenTest, KillWithCompleteFromItsOwnUpdateCompletesOnce) {
  auto& tweens = engine->tweens();
  int completes = 0;
  uint64_t id = 0;
  Tween& tween = Number(1, 0.5f).OnComplete([&] { ++completes; });
  id = tween.id();
  tween.OnUpdate([&] {
    if (value == 1) tweens.Kill(id, true);
  });
  Frames(4, kQuarter);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(value, 1);
}

TEST_F(TweenTest, KillAllStopsTheTweensOfOneTarget) {
  GameObject* a = scene().CreateObject("a");
  GameObject* b = scene().CreateObject("b");
  auto& tweens = engine->tweens();
  tweens.Move(a->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
  tweens.Scale(a->transform(), 2, 1).SetEase(Ease::Linear);
  tweens.Move(b->transform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
  Frames(1, kQuarter);
  EXPECT_EQ(tweens.KillAll(a->transform(), true), 2);
  EXPECT_EQ(a->transform().position(), glm::vec3(1, 0, 0));
  EXPECT_EQ(a->transform().localScale(), glm::vec3(2));
  EXPECT_EQ(b->transform().position(), glm::vec3(0.25f, 0, 0));
  EXPECT_EQ(tweens.activeCount(), 1u);
}

}  // namespace
