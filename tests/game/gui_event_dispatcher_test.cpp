#include "game/gui_event_dispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using spindle::GUICallback;
using spindle::GUIEventDispatcher;
using spindle::GUIEventID;
using spindle::GUIEventParam;
using ::testing::ElementsAre;

class Listener {
 public:
  explicit Listener(std::string tag, std::vector<std::string>& log)
      : tag_(std::move(tag)), log_(log) {}
  void OnEvent(GUIEventParam p) {
    std::string value = "none";
    if (auto* i = std::get_if<int32_t>(&p)) value = std::to_string(*i);
    if (auto* f = std::get_if<float>(&p)) value = std::to_string(*f).substr(0, 4);
    log_.push_back(tag_ + ":" + value);
  }
  void Other(GUIEventParam) { log_.push_back(tag_ + ":other"); }

 private:
  std::string tag_;
  std::vector<std::string>& log_;
};

class GUIEventDispatcherTest : public ::testing::Test {
 protected:
  GUIEventDispatcherTest() { bus.ClearEvent(); }
  ~GUIEventDispatcherTest() override { bus.ClearEvent(); }
  GUIEventDispatcher& bus = GUIEventDispatcher::Instance();
  std::vector<std::string> log;
  Listener a{"a", log}, b{"b", log};
};

TEST_F(GUIEventDispatcherTest, CallsInRegistrationOrderOncePerRegistration) {
  bus.NotifyEvent(GUIEventID::StartLevel);  // nobody registered: nothing happens
  bus.RegisterEvent(GUIEventID::UpdateMoney, {&a, &Listener::OnEvent});
  bus.RegisterEvent(GUIEventID::UpdateMoney, {&b, &Listener::OnEvent});
  bus.RegisterEvent(GUIEventID::UpdateMoney, {&a, &Listener::OnEvent});
  bus.RegisterEvent(GUIEventID::StartEvaluating, {&b, &Listener::OnEvent});
  bus.NotifyEvent(GUIEventID::UpdateMoney, int32_t{250});
  bus.NotifyEvent(GUIEventID::StartEvaluating, 0.75f);
  EXPECT_THAT(log, ElementsAre("a:250", "b:250", "a:250", "b:0.75"));
}

TEST_F(GUIEventDispatcherTest, RemoveTakesTheLastSameCallbackAndDropsEmptyIds) {
  bus.RegisterEvent(GUIEventID::EnterTurning, {&a, &Listener::OnEvent});
  bus.RegisterEvent(GUIEventID::EnterTurning, {&b, &Listener::OnEvent});
  bus.RegisterEvent(GUIEventID::EnterTurning, {&a, &Listener::OnEvent});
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
  bus.RegisterEvent(GUIEventID::LetTryAgain, {&remover, &SelfRemover::OnEvent});
  bus.RegisterEvent(GUIEventID::LetTryAgain, {&a, &Listener::OnEvent});
  bus.NotifyEvent(GUIEventID::LetTryAgain);
  EXPECT_THAT(log, ElementsAre("remover", "a:none"));
  log.clear();
  bus.NotifyEvent(GUIEventID::LetTryAgain);
  EXPECT_THAT(log, ElementsAre("a:none", "free"));
  bus.ClearEvent();
  EXPECT_FALSE(bus.HasEvent(GUIEventID::LetTryAgain));
}

}  // namespace
