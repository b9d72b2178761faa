/*
 * Pins down how a singleton component is found, made and given up, with AdvertiseManager as the
 * sample type, and adds short tests of the plain Singleton and the two-key map. Instance returns
 * the registered component, else one found in the scene, else one on a new object. Destruction
 * takes effect at the end of a frame, so the tests run one before checking what is left.
 */
#include "game/singleton_component.h"

#include <gtest/gtest.h>

#include "game/multi_key_dictionary.h"
#include "game/singleton.h"
#include "services/advertise_manager.h"
#include "support/engine_test.h"

namespace {

using spindle::AdvertiseManager;

class SingletonComponentTest : public testing_support::EngineTest {};

TEST_F(SingletonComponentTest, InstanceMakesAnObjectNamedAfterTheTypeWhenTheSceneHasNone) {
  AdvertiseManager* ads = AdvertiseManager::Instance(*engine);
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->gameObject().name, "AdvertiseManager");
  EXPECT_EQ(ads->gameObject().components().size(), 1u);
  EXPECT_TRUE(ads->gameObject().dontDestroyOnLoad);
  EXPECT_TRUE(AdvertiseManager::IsInstanceExisting(*engine));
  EXPECT_EQ(AdvertiseManager::Instance(*engine), ads);
}

TEST_F(SingletonComponentTest, InstanceFindsTheOneInTheScene) {
  platform::GameObject* holder = scene().CreateObject("Services");
  auto* ads = holder->AddComponent<AdvertiseManager>();
  EXPECT_EQ(AdvertiseManager::Instance(*engine), ads);
  // An object made by Instance would carry the type's name, so finding none shows that the
  // existing component was used.
  EXPECT_EQ(scene().Find("AdvertiseManager"), nullptr);
}

TEST_F(SingletonComponentTest, ALaterDuplicateDestroysItsOwnObject) {
  auto* first = scene().CreateObject("first")->AddComponent<AdvertiseManager>();
  platform::GameObject* second = scene().CreateObject("second");
  // The first already holds the place without Instance having been called; the newcomer gives up
  // its whole object, not just the component.
  second->AddComponent<AdvertiseManager>();
  platform::Ref<platform::GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AdvertiseManager::Instance(*engine), first);
  // The duplicate's destruction cleared the flag, though the first stays registered.
  EXPECT_FALSE(AdvertiseManager::IsInstanceExisting(*engine));
}

TEST_F(SingletonComponentTest, ADestroyedInstanceCountsAsAbsent) {
  AdvertiseManager* ads = AdvertiseManager::Instance(*engine);
  scene().Destroy(&ads->gameObject());
  Frames(1);
  EXPECT_FALSE(AdvertiseManager::IsInstanceExisting(*engine));
  AdvertiseManager* again = AdvertiseManager::Instance(*engine);
  // Not compared with the old pointer, whose memory is freed and may be handed out again.
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isActiveAndEnabled());
}

// One held by an inactive root is not found: Instance makes another, and the held one, once
// its root wakes, leaves with its root while the made one stays registered.
TEST_F(SingletonComponentTest, OneUnderAnInactiveRootGivesWayToTheOneMade) {
  platform::GameObject* root = scene().CreateObject("Services");
  // Inactive before the component is added, so that the component does not wake and register
  // itself.
  root->SetActive(false);
  root->AddComponent<AdvertiseManager>();
  platform::Ref<platform::GameObject> held(root);
  AdvertiseManager* made = AdvertiseManager::Instance(*engine);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(&made->gameObject(), root);
  root->SetActive(true);
  Frames(1);
  EXPECT_FALSE(held);
  EXPECT_EQ(AdvertiseManager::Instance(*engine), made);
  EXPECT_TRUE(made->isActiveAndEnabled());
}

TEST(SingletonTest, MakesOneObjectOnFirstUse) {
  // A type local to this test, so no other code can have used its Singleton and the value surely
  // starts at 0.
  struct Counter {
    int value = 0;
  };
  spindle::Singleton<Counter>::Instance().value += 2;
  EXPECT_EQ(spindle::Singleton<Counter>::Instance().value, 2);
  EXPECT_EQ(&spindle::Singleton<Counter>::Instance(), &spindle::Singleton<Counter>::Instance());
}

TEST(MultiKeyDictionaryTest, ContainsKeyAddsNothingWhileTheIndexerAddsAnInnerMap) {
  spindle::MultiKeyDictionary<std::string, int, float> map;
  EXPECT_FALSE(map.ContainsKey("wood", 1));
  EXPECT_TRUE(map.empty());
  map["wood"][1] = 0.5f;
  EXPECT_TRUE(map.ContainsKey("wood", 1));
  EXPECT_FALSE(map.ContainsKey("wood", 2));
  // Merely reading through the indexer adds "maple" with an empty inner map, so the size below is
  // 2 although one value is stored.
  EXPECT_TRUE(map["maple"].empty());
  EXPECT_EQ(map.size(), 2u);
}

}  // namespace
