#include "services/advert_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/rect_transform.h"
#include "services/advertise_manager.h"
#include "support/analytics_records.h"
#include "support/game_test.h"

namespace {

using spindle::AdvertiseManager;

// The game scene on the local advert client, with the first interstitial due a second after
// the client has started (a value cached by an earlier run).
class AdvertOverlayTest : public testing_support::GameTest {
 protected:
  AdvertOverlayTest() {
    engine->prefs().SetFloat("interstitialAd_Interval", 1);
    StartGame();
    Seconds(3.6);  // started, loaded, the gate open
    ads = AdvertiseManager::Instance(*engine);
    overlay = game.advertOverlay;
  }
  bool Up() const { return overlay->content->activeInHierarchy(); }
  void TapClose() {
    const glm::vec2 at = overlay->buttonClose->gameObject()
                             .GetComponent<platform::RectTransform>()
                             ->screenRect()
                             .center();
    script.Press(0, at).Release(0);
    Frames(3);
  }
  spindle::Action Record(const std::string& what) {
    return [this, what] { events.push_back(what); };
  }

  AdvertiseManager* ads = nullptr;
  spindle::AdvertOverlay* overlay = nullptr;
  std::vector<std::string> events;
};

TEST_F(AdvertOverlayTest, InterstitialCoversTheGameUntilThePlayerClosesIt) {
  ASSERT_TRUE(ads->doneAdInterval);
  EXPECT_FALSE(Up());
  game.flow->ButtonClicked_Retry();
  Frames(1);
  ASSERT_TRUE(Up());
  EXPECT_EQ(overlay->textTitle->text, "Advertisement");
  EXPECT_FALSE(overlay->imageProgress->gameObject().activeInHierarchy());
  EXPECT_EQ(progress().interstitalImpression, 1);
  // Nothing beneath takes a touch: the turn stage's DONE is covered.
  const glm::vec2 done =
      game.turnDone->gameObject().GetComponent<platform::RectTransform>()->screenRect().center();
  script.Press(0, done).Release(0);
  Frames(3);
  EXPECT_EQ(spindle::GamePlayController::state(*engine), spindle::GamePlayController::State::Turn);
  TapClose();
  EXPECT_FALSE(Up());
  const auto shown = testing_support::AnalyticsEvents(dataDir.path(), "interstitial_ad");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]["params"]["result"].AsString(), "succeeded");
}

TEST_F(AdvertOverlayTest, VideoPaysWhenWatchedAndNothingWhenClosedEarly) {
  ads->ShowRewardedAd(Record("succeeded"), Record("failed"), Record("early"));
  Frames(1);
  ASSERT_TRUE(Up());
  EXPECT_EQ(overlay->textTitle->text, "Rewarded video");
  EXPECT_EQ(overlay->textTime->text, "Reward in 5 s");
  Seconds(2);
  EXPECT_NEAR(overlay->imageProgress->fillAmount, 0.4f, 0.02f);
  Seconds(3.3);  // the video ends, closes itself, and the reward follows 0.2 s later
  EXPECT_FALSE(Up());
  EXPECT_EQ(events, std::vector<std::string>{"succeeded"});
  EXPECT_EQ(progress().rewardedImpression, 1);

  Seconds(1);  // the next video loads
  events.clear();
  ads->ShowRewardedAd(Record("succeeded"), Record("failed"), Record("early"));
  Seconds(2);
  TapClose();
  Seconds(1);
  EXPECT_EQ(events, std::vector<std::string>{"early"});
  EXPECT_EQ(progress().rewardedImpression, 1);
}

}  // namespace
