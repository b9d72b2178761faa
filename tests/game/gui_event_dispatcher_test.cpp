/*
 * Checks the calling order, removal and lifetime rules of the GUI event bus by letting listeners
 * append short texts to a shared log and comparing the whole log. The first fixture owns its bus
 * and uses plain C++ listeners, whose subscription handles it stores. The second takes the
 * engine's bus and registers scene components without handles, so there the destruction of a
 * component is what ends its calls.
 */
#include "game/gui_event_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "support/engine_test.h"

namespace {

using spindle::GUICallback;
using spindle::GUIEventDispatcher;
using spindle::GUIEventID;
using spindle::GUIEventParam;
using spindle::GUISubscription;
using ::testing::ElementsAre;

class Listener {
 public:
  // The log is kept by reference, so it must outlive the listener.
  explicit Listener(std::string tag, std::vector<std::string>& log)
      : tag_(std::move(tag)), log_(log) {}
  // The parameter is a variant: an int32_t or float is logged by value, anything else as "none".
  // std::to_string writes six decimals, so a float is cut to four characters: 0.75f gives
  // "0.750000" and is logged as "0.75".
  void OnEvent(GUIEventParam p) {
    std::string value = "none";
    if (auto* i = std::get_if<int32_t>(&p)) value = std::to_string(*i);
    if (auto* f = std::get_if<float>(&p)) value = std::to_string(*f).substr(0, 4);
    log_.push_back(tag_ + ":" + value);
  }
  // Same signature as OnEvent, so a callback can differ from a registered one by its method alone.
  void Other(GUIEventParam) { log_.push_back(tag_ + ":other"); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

class GUIEventDispatcherTest : public ::testing::Test {
 protected:
  // Plain listeners keep their registrations alive by handle.
  void Listen(GUIEventID id, spindle::GUICallback callback) {
    subscriptions.push_back(bus.Subscribe(id, std::move(callback)));
  }

  GUIEventDispatcher bus;
  std::vector<std::string> log;
  Listener a{"a", log}, b{"b", log};
  // Declared last, so the handles are destroyed before the listeners and the bus.
  std::vector<GUISubscription> subscriptions;
};

TEST_F(GUIEventDispatcherTest, CallsInRegistrationOrderOncePerRegistration) {
  bus.NotifyEvent(GUIEventID::StartLevel);  // nobody registered: nothing happens
  Listen(GUIEventID::UpdateMoney, {&a, &Listener::OnEvent});
  Listen(GUIEventID::UpdateMoney, {&b, &Listener::OnEvent});
  Listen(GUIEventID::UpdateMoney, {&a, &Listener::OnEvent});
  Listen(GUIEventID::StartEvaluating, {&b, &Listener::OnEvent});
  bus.NotifyEvent(GUIEventID::UpdateMoney, int32_t{250});
  bus.NotifyEvent(GUIEventID::StartEvaluating, 0.75f);
  EXPECT_THAT(log, ElementsAre("a:250", "b:250", "a:250", "b:0.75"));
}

TEST_F(GUIEventDispatcherTest, RemoveTakesTheLastSameCallbackAndDropsEmptyIds) {
  Listen(GUIEventID::EnterTurning, {&a, &Listener::OnEvent});
  Listen(GUIEventID::EnterTurning, {&b, &Listener::OnEvent});
  Listen(GUIEventID::EnterTurning, {&a, &Listener::OnEvent});
  // The order is a, b, a. Taking the last a leaves a, b; taking the first would leave b, a, which
  // the log check tells apart.
  bus.RemoveEvent(GUIEventID::EnterTurning, {&a, &Listener::OnEvent});
  bus.RemoveEvent(GUIEventID::EnterTurning, {&a, &Listener::Other});   // not registered
  bus.RemoveEvent(GUIEventID::ExitTurning, {&a, &Listener::OnEvent});  // absent id
  bus.NotifyEvent(GUIEventID::EnterTurning);
  EXPECT_THAT(log, ElementsAre("a:none", "b:none"));

  bus.RemoveEvent(GUIEventID::EnterTurning, {&a, &Listener::OnEvent});
  bus.RemoveEvent(GUIEventID::EnterTurning, {&b, &Listener::OnEvent});
  EXPECT_FALSE(bus.HasEvent(GUIEventID::EnterTurning));
  log.clear();
  bus.NotifyEvent(GUIEventID::EnterTurning);
  EXPECT_TRUE(log.empty());
}

// A free function carries no object, so it reaches the log through this pointer, which must be set
// before the event is sent.
std::vector<std::string>* freeLog = nullptr;
void FreeFunction(GUIEventParam) {
  freeLog->push_back("free");
}

TEST_F(GUIEventDispatcherTest, ChangesDuringANotificationApplyFromTheNextOne) {
  freeLog = &log;
  struct SelfRemover {
    GUIEventDispatcher* bus;
    std::vector<std::string>* log;
    void OnEvent(GUIEventParam) {
      log->push_back("remover");
      bus->RemoveEvent(GUIEventID::LetTryAgain, {this, &SelfRemover::OnEvent});
      bus->RegisterEvent(GUIEventID::LetTryAgain, GUICallback(&FreeFunction));
    }
  } remover{&bus, &log};
  Listen(GUIEventID::LetTryAgain, {&remover, &SelfRemover::OnEvent});
  Listen(GUIEventID::LetTryAgain, {&a, &Listener::OnEvent});
  // The first round calls the listeners as they stood when it began: a is still reached after the
  // remover has left, and the function added on the way waits for the second round.
  bus.NotifyEvent(GUIEventID::LetTryAgain);
  EXPECT_THAT(log, ElementsAre("remover", "a:none"));
  log.clear();
  bus.NotifyEvent(GUIEventID::LetTryAgain);
  EXPECT_THAT(log, ElementsAre("a:none", "free"));
  bus.ClearEvent();
  EXPECT_FALSE(bus.HasEvent(GUIEventID::LetTryAgain));
}

// A scene listener: held by Ref, so the bus needs no handle from it.
class PanelListener : public platform::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnEvent(GUIEventParam) { log->push_back(name()); }
};

class GUIEventListenerLifetimeTest : public testing_support::EngineTest {
 protected:
  PanelListener* AddPanel(const std::string& name) {
    auto* panel = scene().CreateObject(name)->AddComponent<PanelListener>();
    // Set before the registration, since OnEvent dereferences it.
    panel->log = &log;
    bus.RegisterEvent(GUIEventID::UpdateMoney, {panel, &PanelListener::OnEvent});
    return panel;
  }

  GUIEventDispatcher& bus = GUIEventDispatcher::Instance(*engine);
  std::vector<std::string> log;
};

TEST_F(GUIEventListenerLifetimeTest, AListenerDestroyedBeforeTheEventIsNotCalled) {
  PanelListener* gone = AddPanel("gone");
  PanelListener* closing = AddPanel("closing");
  PanelListener* kept = AddPanel("kept");
  Listener plain("plain", log);
  {
    // The handle ends with this block, so "plain" is absent from the second notification even
    // though the listener itself still lives.
    GUISubscription subscription =
        bus.Subscribe(GUIEventID::UpdateMoney, {&plain, &Listener::OnEvent});
    bus.NotifyEvent(GUIEventID::UpdateMoney, int32_t{1});
  }
  EXPECT_THAT(log, ElementsAre("gone", "closing", "kept", "plain:1"));

  scene().Destroy(&gone->gameObject());
  Frames(1);                 // gone is freed now
  scene().Destroy(closing);  // asked for, freed at the end of the frame
  log.clear();
  // One panel is already freed and another merely marked for destruction; both must be skipped.
  bus.NotifyEvent(GUIEventID::UpdateMoney, int32_t{2});
  EXPECT_THAT(log, ElementsAre("kept"));

  // Once its listeners are all gone the identifier goes too.
  scene().Destroy(kept);
  Frames(1);
  bus.NotifyEvent(GUIEventID::UpdateMoney, int32_t{3});
  // Asked after a notification, so this does not show that the identifier goes at the moment of
  // destruction.
  EXPECT_FALSE(bus.HasEvent(GUIEventID::UpdateMoney));
}

TEST_F(GUIEventListenerLifetimeTest, RemovingASceneListenerFindsItByObjectAndMethod) {
  PanelListener* panel = AddPanel("panel");
  // The callback is built anew here and must still match the stored one, which was the
  // identifier's sole listener.
  bus.RemoveEvent(GUIEventID::UpdateMoney, {panel, &PanelListener::OnEvent});
  EXPECT_FALSE(bus.HasEvent(GUIEventID::UpdateMoney));
}

}  // namespace
