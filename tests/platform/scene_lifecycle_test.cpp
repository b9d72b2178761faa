/*
 * Drives an engine frame by frame and checks what components and objects see over their lives:
 * hook order, activity changes, deferred destruction, copying, reparenting and recovery from
 * exceptions. Most tests attach recorders that append each hook to one shared log, clear that log
 * once the setup is done, then change state or run frames and compare the exact sequence. Frame
 * lengths are passed in by hand, so the number of physics steps in a frame is known beforehand.
 * Later tests watch Refs instead, checking when they go empty and how they are redirected when a
 * hierarchy is copied.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_test.h"

namespace {

using platform::Component;
using platform::GameObject;
using platform::Ref;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Kept at namespace scope so that it outlives every fixture: recorders still write OnDisable and
// OnDestroy here while an engine is being torn down.
std::vector<std::string> calls;

// Writes every lifecycle call it gets, as "tag:Hook".
class Recorder : public Component {
 public:
  // The tag has to come through the constructor: on an active object Awake runs inside
  // AddComponent, before a caller could assign a field.
  explicit Recorder(std::string t = "r", bool frames = true)
      : tag(std::move(t)), recordFrames(frames) {}
  std::string tag;
  // When false, the three per-frame hooks stay out of the log, so a test can run any number of
  // frames and still compare a short list. The one-time and state-change hooks are logged
  // regardless.
  bool recordFrames;

 protected:
  void Awake() override { calls.push_back(tag + ":Awake"); }
  void OnEnable() override { calls.push_back(tag + ":OnEnable"); }
  void Start() override { calls.push_back(tag + ":Start"); }
  void FixedUpdate() override {
    if (recordFrames) calls.push_back(tag + ":FixedUpdate");
  }
  void Update() override {
    if (recordFrames) calls.push_back(tag + ":Update");
  }
  void LateUpdate() override {
    if (recordFrames) calls.push_back(tag + ":LateUpdate");
  }
  void OnDisable() override { calls.push_back(tag + ":OnDisable"); }
  void OnApplicationPause(bool paused) override {
    calls.push_back(tag + (paused ? ":Pause" : ":Resume"));
  }
  void OnApplicationQuit() override { calls.push_back(tag + ":Quit"); }
  void OnDestroy() override { calls.push_back(tag + ":OnDestroy"); }
};

Recorder* AddRecorder(GameObject* object, std::string tag, bool frames = true) {
  // A component added to an active object is awake and enabled at once.
  return object->AddComponent<Recorder>(std::move(tag), frames);
}

class SceneLifecycleTest : public testing_support::EngineTest {
 protected:
  // The log is shared by all tests in the program, so whatever an earlier test or its teardown
  // wrote must go first.
  SceneLifecycleTest() { calls.clear(); }
};

TEST_F(SceneLifecycleTest, FrameRunsHooksInEngineOrderWithStartBeforeFirstFrame) {
  GameObject* object = scene().CreateTemplate("blueprint");
  // Adding the component to a template runs no hooks. The single Awake and OnEnable expected below
  // come from the instantiated copy.
  object->AddComponent<Recorder>("a");
  GameObject* live = scene().Instantiate(*object);
  EXPECT_THAT(calls, ElementsAre("a:Awake", "a:OnEnable"));
  calls.clear();

  Frames(1, 0.02);  // exactly one physics step
  EXPECT_THAT(calls, ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
  calls.clear();
  // These 0.01 seconds are not lost: they stay accumulated and count towards the steps of the next
  // frame.
  Frames(1, 0.01);  // no physics step is due yet
  EXPECT_THAT(calls, ElementsAre("a:Update", "a:LateUpdate"));
  calls.clear();
  Frames(1, 0.05);  // 0.06 accumulated: three steps, then the frame's work
  EXPECT_THAT(calls, ElementsAre("a:FixedUpdate", "a:FixedUpdate", "a:FixedUpdate", "a:Update",
                                 "a:LateUpdate"));
  EXPECT_EQ(engine->time().frameCount(), 3);
  (void)live;
}

// Adds up the game time its physics steps and frames see.
class StepClock : public Component {
 public:
  int steps = 0;
  double stepSeconds = 0;
  double frameSeconds = 0;

 protected:
  void FixedUpdate() override {
    ++steps;
    // Both hooks read the same deltaTime(). Inside a physics step it has to give the length of the
    // step, and inside Update that of the scaled frame, or the two sums would drift apart.
    stepSeconds += engine().time().deltaTime();
  }
  void Update() override { frameSeconds += engine().time().deltaTime(); }
};

// At half speed a frame's game time buys half as many physics steps; each step still lasts
// the fixed step, so the steps add up to the game time that passed.
TEST_F(SceneLifecycleTest, FixedStepLastsTheFixedStepAtHalfSpeed) {
  auto* clock = scene().CreateObject("clock")->AddComponent<StepClock>();
  engine->time().SetTimeScale(0.5f);
  // 100 frames of 0.02 s at half speed make 1.0 s of game time, which holds 50 steps of 0.02 s.
  // Had the steps shrunk with the time scale, stepSeconds would come to 0.5.
  Frames(100, 0.02);
  EXPECT_EQ(clock->steps, 50);
  EXPECT_NEAR(clock->stepSeconds, 1.0, 1e-4);
  EXPECT_NEAR(clock->frameSeconds, 1.0, 1e-4);
  EXPECT_NEAR(engine->time().time(), 1.0, 1e-4);
}

TEST_F(SceneLifecycleTest, ActivityChangesEnableAndDisableTheWholeHierarchy) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", &parent->transform());
  // Deactivated before its recorder is added, so that Awake is held back until the first
  // activation.
  child->SetActive(false);
  AddRecorder(parent, "p", false);
  AddRecorder(child, "c", false);
  // The inactive child's component is not even awake.
  EXPECT_THAT(calls, ElementsAre("p:Awake", "p:OnEnable"));
  calls.clear();

  child->SetActive(true);
  EXPECT_THAT(calls, ElementsAre("c:Awake", "c:OnEnable"));
  calls.clear();

  // Only the parent's own flag changes. The child keeps activeSelf but is no longer active in the
  // hierarchy, and its components are disabled after the parent's.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_THAT(calls, ElementsAre("p:OnDisable", "c:OnDisable"));
  calls.clear();

  // Disabling a component on an inactive object runs nothing; reactivation leaves it off.
  child->GetComponent<Recorder>()->SetEnabled(false);
  parent->SetActive(true);
  EXPECT_THAT(calls, ElementsAre("p:OnEnable"));
  calls.clear();
  // The object is active again by now, so enabling the component calls OnEnable at once. Awake
  // does not run a second time.
  child->GetComponent<Recorder>()->SetEnabled(true);
  EXPECT_THAT(calls, ElementsAre("c:OnEnable"));
}

TEST_F(SceneLifecycleTest, StartWaitsUntilTheComponentIsFirstEnabled) {
  GameObject* object = scene().CreateObject("o");
  Recorder* r = AddRecorder(object, "r", false);
  // Disabled before any frame has run, so Start is still owed. The two frames that follow must not
  // deliver it.
  r->SetEnabled(false);
  Frames(2);
  EXPECT_THAT(calls, ElementsAre("r:Awake", "r:OnEnable", "r:OnDisable"));
  calls.clear();
  r->SetEnabled(true);
  // Two frames rather than one, to show that Start comes once and is not repeated.
  Frames(2);
  EXPECT_THAT(calls, ElementsAre("r:OnEnable", "r:Start"));
}

TEST_F(SceneLifecycleTest, DestructionTakesEffectAtTheEndOfTheFrame) {
  GameObject* parent = scene().CreateObject("parent");
  GameObject* child = scene().CreateObject("child", &parent->transform());
  Recorder* p = AddRecorder(parent, "p", false);
  AddRecorder(child, "c", false);
  Ref<GameObject> parentRef(parent);
  // Follows a component of the child, although only the parent is destroyed: destruction has to
  // reach the whole hierarchy below it.
  Ref<Recorder> childComponent(child->GetComponent<Recorder>());
  Frames(1);
  calls.clear();

  // A component that destroys an object during Update: it still exists for the rest of the
  // frame, and its hooks run at the end.
  struct Destroyer : Component {
    // Held as a Ref so that Update can test whether the object still exists right after asking for
    // its destruction.
    Ref<GameObject> victim;
    std::vector<std::string>* log = nullptr;
    void Update() override {
      engine().scene().Destroy(victim.get());
      log->push_back(victim ? "still there" : "gone");
    }
  };
  // Created after the first frame, so its Update runs just once in this test, in the frame being
  // checked.
  auto* destroyer = scene().CreateObject("destroyer")->AddComponent<Destroyer>();
  destroyer->victim = parent;
  destroyer->log = &calls;
  Frames(1);
  // OnDisable runs through the whole hierarchy before the first OnDestroy, with parent before
  // child in both passes.
  EXPECT_THAT(calls, ElementsAre("still there", "p:OnDisable", "c:OnDisable", "p:OnDestroy",
                                 "c:OnDestroy"));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childComponent);
  EXPECT_EQ(scene().Find("child"), nullptr);
  (void)p;
}

TEST_F(SceneLifecycleTest, DestroyingOneComponentLeavesItsObject) {
  GameObject* object = scene().CreateObject("o");
  Recorder* a = AddRecorder(object, "a", false);
  AddRecorder(object, "b", false);
  calls.clear();
  // Asked for between frames, so nothing happens yet. The request is carried out at the end of the
  // next frame, after the component has even received its first Start.
  scene().Destroy(a);
  EXPECT_THAT(calls, IsEmpty());
  Frames(1);
  // Until the end of the frame the component is still there and gets its calls.
  EXPECT_THAT(calls, ElementsAre("a:Start", "b:Start", "a:OnDisable", "a:OnDestroy"));
  // GetComponent returned the first recorder while both were there; with "a" gone the lookup
  // reaches "b".
  EXPECT_EQ(object->GetComponent<Recorder>()->tag, "b");
}

TEST_F(SceneLifecycleTest, DelayedDestroyWaitsForGameTime) {
  GameObject* object = scene().CreateObject("piece");
  Ref<GameObject> ref(object);
  // The delay runs on game time: 7.4 s pass, the second at time scale 0 adds nothing, and 0.2 s
  // more bring the total to 7.6, past the 7.5 asked for.
  scene().Destroy(object, 7.5f);
  Seconds(7.4);
  EXPECT_TRUE(ref);
  engine->time().SetTimeScale(0);
  Seconds(1);
  EXPECT_TRUE(ref);
  engine->time().SetTimeScale(1);
  Seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(SceneLifecycleTest, PauseAndQuitReachLiveComponentsOnly) {
  AddRecorder(scene().CreateObject("on"), "on", false);
  GameObject* off = scene().CreateObject("off");
  AddRecorder(off, "off", false);
  // This recorder has already been awake and enabled, so it is the object's present inactivity
  // that keeps pause and quit from it.
  off->SetActive(false);
  Frames(1);
  calls.clear();
  engine->SetPaused(true);
  engine->SetPaused(true);  // no change, no call
  engine->SetPaused(false);
  engine->Quit();
  // A repeated Quit must not call the hook again; the log below holds a single Quit.
  engine->Quit();
  EXPECT_THAT(calls, ElementsAre("on:Pause", "on:Resume", "on:Quit"));
  EXPECT_TRUE(engine->application().quitRequested());
}

TEST_F(SceneLifecycleTest, SceneTeardownDisablesAndDestroysEverything) {
  AddRecorder(scene().CreateObject("o"), "o", false);
  Frames(1);
  calls.clear();
  // Destroying the engine runs the closing hooks directly, with no further frame to carry them
  // out.
  engine.reset();
  EXPECT_THAT(calls, ElementsAre("o:OnDisable", "o:OnDestroy"));
}

TEST_F(SceneLifecycleTest, FindObjectOfTypeSkipsInactiveAndTemplates) {
  scene().CreateTemplate("template")->AddComponent<Recorder>();
  GameObject* hidden = scene().CreateObject("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Recorder>();
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(), nullptr);
  GameObject* shown = scene().CreateObject("shown");
  auto* r = shown->AddComponent<Recorder>();
  EXPECT_EQ(scene().FindObjectOfType<Recorder>(), r);
}

// A component whose fields point inside and outside its own hierarchy. Its copy keeps the
// configuration only, as components with runtime state do: fields assigned one by one, the
// list grown item by item.
class Linked : public Component {
 public:
  Linked() = default;
  // The Refs are copied as they stand, so at the end of this constructor they still point at the
  // original's objects. Those that point inside the copied hierarchy are redirected afterwards, by
  // way of VisitRefs.
  Linked(const Linked& other) : Component(other), value(other.value) {
    inside = other.inside;
    sibling = other.sibling;
    outside = other.outside;
    // Growing the vector can move its Refs to new storage, so an element's address is not settled
    // until the loop has ended.
    for (const Ref<GameObject>& item : other.list) list.push_back(item);
  }

  Ref<GameObject> inside;
  Ref<Linked> sibling;
  Ref<GameObject> outside;
  std::vector<Ref<GameObject>> list;
  int value = 0;

  // Name every Ref field here, lists included. One that is left out is not redirected, and a copy
  // would go on pointing into the original's hierarchy. Refs to outside objects may be named too;
  // they keep their target.
  void VisitRefs(platform::RefVisitor& visit) override { visit(inside, sibling, outside, list); }
};

TEST_F(SceneLifecycleTest, CopiesPointInsideTheCopiedHierarchy) {
  GameObject* outsider = scene().CreateObject("outsider");
  GameObject* root = scene().CreateTemplate("root");
  GameObject* arm = scene().CreateObject("arm", &root->transform());
  arm->transform().SetLocalPosition({1, 2, 3});
  auto* a = root->AddComponent<Linked>();
  auto* b = arm->AddComponent<Linked>();
  a->inside = arm;
  a->sibling = b;
  a->outside = outsider;
  // Inside and outside targets alternate, so the check below can tell by index: even items must
  // point to the copied arm, odd ones to the same outsider.
  a->list = {arm, outsider, arm, outsider, arm};
  a->value = 7;
  EXPECT_FALSE(arm->activeInHierarchy());  // part of a template

  GameObject* parent = scene().CreateObject("parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  // Instantiating from a component copies its whole object with the children and returns the
  // matching component of the copy.
  Linked* copy = scene().Instantiate(*a, &parent->transform());
  GameObject& copyRoot = copy->gameObject();
  ASSERT_NE(&copyRoot, root);
  EXPECT_TRUE(copyRoot.activeInHierarchy());
  EXPECT_EQ(copy->value, 7);
  ASSERT_TRUE(copy->inside);
  EXPECT_NE(copy->inside.get(), arm);
  EXPECT_EQ(copy->inside->transform().parent(), &copyRoot.transform());
  EXPECT_EQ(copy->sibling.get(), copy->inside->GetComponent<Linked>());
  EXPECT_EQ(copy->outside.get(), outsider);
  ASSERT_EQ(copy->list.size(), 5u);
  for (size_t i = 0; i < copy->list.size(); ++i)
    EXPECT_EQ(copy->list[i].get(), i % 2 ? outsider : copy->inside.get()) << i;
  // The new parent's offset is added to the arm's own: (10, 0, 0) + (1, 2, 3) = (11, 2, 3).
  EXPECT_EQ(copy->inside->transform().position(), glm::vec3(11, 2, 3));
  // The original is untouched.
  EXPECT_EQ(a->inside.get(), arm);
}

TEST_F(SceneLifecycleTest, ReparentingKeepsTheWorldPoseWhenAsked) {
  GameObject* a = scene().CreateObject("a");
  a->transform().SetLocalPosition({5, 0, 0});
  a->transform().SetLocalScale(glm::vec3(2));
  GameObject* b = scene().CreateObject("b");
  b->transform().SetLocalPosition({1, 1, 0});
  // With true the world position stays and the local one is worked out anew: (1 - 5) / 2 = -2 and
  // (1 - 0) / 2 = 0.5, from the parent's offset of 5 and scale of 2.
  b->transform().SetParent(&a->transform(), true);
  EXPECT_EQ(b->transform().position(), glm::vec3(1, 1, 0));
  EXPECT_EQ(b->transform().localPosition(), glm::vec3(-2, 0.5f, 0));
  GameObject* c = scene().CreateObject("c");
  c->transform().SetParent(&a->transform(), false);
  c->transform().SetLocalPosition({1, 0, 0});
  // Here the local position is what was set, so the parent's scale and offset apply to it: 5 + 2 *
  // 1 = 7.
  EXPECT_EQ(c->transform().position(), glm::vec3(7, 0, 0));
  EXPECT_EQ(a->transform().GetChild(1), &c->transform());
  // Children are ordered by when they were attached, which put c at index 1 behind b. Moving it to
  // 0 makes it the first.
  c->transform().SetSiblingIndex(0);
  EXPECT_EQ(a->transform().GetChild(0), &c->transform());
}

}  // namespace

namespace {

// Throws from the hook it is told to.
class Faulty : public Component {
 public:
  bool throwInFixedUpdate = false;
  bool throwInStart = false;

 protected:
  void Start() override {
    if (throwInStart) throw std::runtime_error("Start");
  }
  void FixedUpdate() override {
    if (throwInFixedUpdate) throw std::runtime_error("FixedUpdate");
  }
};

TEST_F(SceneLifecycleTest, AHookThatThrowsLeavesTheFrameSound) {
  auto* starter = scene().CreateObject("starter")->AddComponent<Faulty>();
  starter->throwInStart = true;
  // Created after the faulty component, so that its Start has to survive an exception thrown by
  // another one's.
  auto* later = scene().CreateObject("later")->AddComponent<Recorder>("later", false);
  EXPECT_THROW(Frames(1, 0.02), std::runtime_error);
  // throwInStart is still set, yet this frame must not throw: a Start that failed is not tried
  // again, while "later" has had its own exactly once.
  Frames(1, 0.01);
  EXPECT_THAT(calls, ElementsAre("later:Awake", "later:OnEnable", "later:Start"));

  starter->throwInFixedUpdate = true;
  // At 0.03 s a 0.02 s physics step is due, so the exception leaves the frame from inside a step.
  // deltaTime() must then give the frame's 0.03 and not stay at the step's 0.02.
  EXPECT_THROW(Frames(1, 0.03), std::runtime_error);
  EXPECT_FLOAT_EQ(engine->time().deltaTime(), 0.03f);  // the clock has left the step
  (void)later;
}

// While a destroyed component waits for the end of the frame, a Ref and the lookups agree:
// both still find it, and both lose it together.
TEST_F(SceneLifecycleTest, RefsAndLookupsAgreeOnAComponentBeingDestroyed) {
  GameObject* object = scene().CreateObject("o");
  GameObject* child = scene().CreateObject("child", &object->transform());
  auto* r = AddRecorder(child, "r", false);
  Ref<Recorder> ref(r);
  scene().Destroy(r);
  // The request is already visible on the component, but that flag alone must not hide it from the
  // Ref or the lookups.
  EXPECT_TRUE(r->destroyRequested());
  EXPECT_EQ(ref.get(), r);
  EXPECT_EQ(child->GetComponent<Recorder>(), r);
  EXPECT_EQ(object->GetComponentInChildren<Recorder>(), r);
  EXPECT_EQ(object->GetComponentsInChildren<Recorder>().size(), 1u);
  Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);
  EXPECT_TRUE(object->GetComponentsInChildren<Recorder>().empty());
}

#ifndef NDEBUG
using SceneLifecycleDeathTest = SceneLifecycleTest;

TEST_F(SceneLifecycleDeathTest, AnEmptyRefNamesItsTypeWhenDereferenced) {
  Ref<Recorder> unset;
  // EXPECT_DEATH runs its statement in a child process, so this test lives on and can make a
  // second check. The parentheses are escaped because the message is matched as a regular
  // expression.
  EXPECT_DEATH((void)unset->tag,
               "Ref<\\(anonymous namespace\\)::Recorder> dereferenced while empty");
  GameObject* object = scene().CreateObject("gone");
  Ref<GameObject> gone(object);
  scene().Destroy(object);
  Frames(1);
  EXPECT_DEATH((void)(*gone).name, "Ref<platform::GameObject> dereferenced while empty");
}

// Names its Ref to an outside object but not the one to its own child.
class HalfVisited : public Component {
 public:
  Ref<GameObject> named, forgotten;

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(named); }
};

TEST_F(SceneLifecycleDeathTest, ACopyWhoseRefInsideItIsNotVisitedStops) {
  GameObject* outsider = scene().CreateObject("outsider");
  GameObject* root = scene().CreateTemplate("root");
  GameObject* child = scene().CreateObject("child", &root->transform());
  auto* half = root->AddComponent<HalfVisited>();
  half->named = child;
  // With this target no unvisited Ref points into the copied hierarchy, so the first Instantiate
  // has to succeed.
  half->forgotten = outsider;  // outside the copy: nothing to point elsewhere
  EXPECT_NE(scene().Instantiate(*root), nullptr);
  // Now one Ref that VisitRefs leaves out points at an object being copied, which is the count of
  // 1 in the message below.
  half->forgotten = child;
  EXPECT_DEATH(scene().Instantiate(*root),
               "copying \"root\": 1 Ref\\(s\\) to a platform::GameObject inside it are not "
               "named by their component's VisitRefs");
}
#endif

}  // namespace
