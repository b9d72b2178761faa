/*
 * Plays the shop and the chisel buttons through a whole running game: scripted taps go in at
 * screen positions, and the results are read from the player's progress, the views, the analytics
 * file and the stored preferences. ShopFixture starts the game on an advert client the test
 * controls, so a video ends only when WatchVideo says so. The fixtures differ in when the game
 * starts: ShopTest starts it in its constructor, while the others prepare a stored record or a
 * longer catalog first and then call Begin. Most tests then move to a stage, open the shop, tap
 * and check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/prefs/preference_store.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "services/advertise_manager.h"
#include "services/remote_config_controller.h"
#include "shop/assets_data_cache.h"
#include "shop/cash_info_view.h"
#include "shop/chisel_button_group.h"
#include "shop/color_tab_view.h"
#include "shop/decal_tab_view.h"
#include "shop/shop_view.h"
#include "shop/wood_tab_view.h"
#include "support/analytics_records.h"
#include "support/game_test.h"

namespace {

using spindle::GamePlayController;
using State = GamePlayController::State;

// The game scene with a scripted advert client whose video is loaded.
class ShopFixture : public testing_support::GameTest {
 protected:
  // The scripted client must be in place before StartGame, and it finishes starting only once the
  // game runs. Anything the game reads at its start, such as a stored record or changed content,
  // has to be ready before this call.
  void Begin(const spindle::GameContent& content = Content()) {
    client = UseScriptedAds();
    StartGame(content);
    client->FinishStarting();
    Frames(1);
  }

  spindle::ShopView& shop() { return *game.shop.view; }
  // Half a second outlasts the fade-in. A tap sent earlier would be lost, because the shop takes
  // no touches until it has faded in.
  void Open() {
    shop().Show();
    Seconds(0.5);
  }
  // Goes through the screen rather than calling the button, so a button that is scrolled out of
  // reach does not react. The extra frames let the press and release be handled before the test
  // looks at the result.
  void Tap(platform::Button* button) {
    const glm::vec2 at =
        button->gameObject().GetComponent<platform::RectTransform>()->screenRect().center();
    script.Press(0, at).Release(0);
    Frames(3);
  }
  // Finds the button by its place in the cell, for palettes and decal packs alike: child 1 is the
  // cash price, child 2 the video button, and child 3 is what shows once the item is owned.
  // Changing the order of a cell's children breaks these helpers.
  platform::Button* CashButton(platform::Component* cell) {
    return cell->transform().GetChild(1)->gameObject().GetComponent<platform::Button>();
  }
  platform::Button* VideoButton(platform::Component* cell) {
    return cell->transform().GetChild(2)->gameObject().GetComponent<platform::Button>();
  }
  // Needs a video already showing, so a video button must have been tapped first. The reward is
  // raised before the close; a close with no reward before it counts as a video closed early,
  // which unlocks nothing.
  void WatchVideo(bool toTheEnd) {
    if (toTheEnd) client->rewarded->Raise(&platform::RewardedAd::OnUserEarnedReward);
    client->rewarded->Raise(&platform::RewardedAd::OnAdClosed);
    Seconds(1);  // the reward comes a moment after the video
  }
  // Reads the file again on each call and counts everything logged since the test began, not since
  // the previous call.
  size_t Events(const std::string& name) {
    return testing_support::AnalyticsEvents(dataDir.path(), name).size();
  }
  // The stage the flow is in, moved on from the Turn stage the game starts in.
  void GoTo(State stage) {
    while (GamePlayController::state(*engine) != stage) game.flow->NextState();
  }
  // Writes the balance straight into the progress, so the cash display has to be told to catch up.
  void SetMoney(int32_t money) {
    progress().money = money;
    spindle::CashInfoView::Instance(*engine)->UpdateCash();
  }

  // Null until Begin; a test that relaunches the game must put a new client here.
  testing_support::ScriptedAdClient* client = nullptr;
};

// The game is already running when a test body starts, so a test that needs other content or a
// stored record derives from ShopFixture instead.
class ShopTest : public ShopFixture {
 protected:
  ShopTest() { Begin(); }
};

TEST_F(ShopTest, OpensFirstDuringPaintingOnTheColours) {
  GoTo(State::Paint);
  Open();
  EXPECT_EQ(shop().selectedIndex(), 1);
  EXPECT_TRUE(shop().tabViews[1]->gameObject().activeSelf());
  EXPECT_FALSE(shop().tabViews[0]->gameObject().activeSelf());
}

// The stage wins over the index passed to ShowIndex: asking for 2 gives tab 0 while turning and
// tab 1 while painting. The decals are reached here by tapping their tab.
TEST_F(ShopTest, OpensOnTheStagesTabWhateverIndexIsAsked) {
  ASSERT_EQ(GamePlayController::state(*engine), State::Turn);
  Tap(game.buttonShop->GetComponent<platform::Button>());
  Seconds(0.5);
  EXPECT_TRUE(shop().gameObject().activeInHierarchy());
  EXPECT_EQ(shop().selectedIndex(), 0);
  EXPECT_EQ(shop().textTitle->text, "Woods");
  EXPECT_EQ(Events("shop_view"), 1u);

  Tap(game.shop.tabs[2]);
  EXPECT_EQ(shop().textTitle->text, "Decals");
  EXPECT_FALSE(shop().tabViews[0]->gameObject().activeSelf());
  EXPECT_EQ(shop().buttonImages[2]->color, shop().colorSelected);
  EXPECT_EQ(shop().buttonImages[0]->color, shop().colorUnselected);
  shop().Select(2);  // the same tab again stays
  EXPECT_TRUE(shop().tabViews[2]->gameObject().activeSelf());

  Tap(game.shop.close);
  Seconds(0.5);
  EXPECT_FALSE(shop().gameObject().activeSelf());

  shop().ShowIndex(2);
  EXPECT_EQ(shop().selectedIndex(), 0);  // the Turn stage's tab
  shop().Close();
  Seconds(0.5);
  GoTo(State::Paint);
  shop().ShowIndex(2);
  EXPECT_EQ(shop().selectedIndex(), 1);
  EXPECT_EQ(shop().textTitle->text, "Colours");
}

// Samples both fades at two moments: one frame after Show it is still see-through and lets touches
// past, and 0.3 s later it is done. After Close it is still active at 0.1 s and gone by 0.3 s.
TEST_F(ShopTest, FadesInBeforeTakingTouchesAndOutBeforeHiding) {
  shop().Show();
  Frames(1);
  EXPECT_FALSE(shop().canvasGroup->blocksRaycasts);
  EXPECT_LT(shop().canvasGroup->alpha, 1);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(shop().canvasGroup->alpha, 1);
  EXPECT_TRUE(shop().canvasGroup->blocksRaycasts);
  shop().Close();
  Seconds(0.1);
  EXPECT_TRUE(shop().gameObject().activeSelf());  // still fading
  Seconds(0.2);
  EXPECT_FALSE(shop().gameObject().activeSelf());
}

// The tap on the locked skin comes first, to show that only the video changes the choice. In the
// Turn stage the new material reaches the wood at once, with no new level needed.
TEST_F(ShopTest, ALockedSkinIgnoresTapsAndAVideoUnlocksAndAppliesIt) {
  Open();
  spindle::SkinView* maple = game.shop.skins[1];
  ASSERT_EQ(maple->id, "maple");
  EXPECT_FALSE(maple->unlocked);
  Tap(game.shop.skinButtons[1]);
  EXPECT_EQ(progress().currentSkinId, "wood");

  Tap(maple->buttonUnlockAds.get());
  WatchVideo(true);
  EXPECT_TRUE(maple->unlocked);
  EXPECT_FALSE(maple->buttonUnlockAds->gameObject().activeSelf());
  EXPECT_EQ(progress().currentSkinId, "maple");
  const auto* renderer = game.lathe.wood->gameObject().GetComponent<platform::MeshRenderer>();
  EXPECT_EQ(renderer->sharedMaterial,
            spindle::AssetsDataCache::Instance(*engine)->GetTurningSkin("maple")->targetMaterial);
  const auto unlocks = testing_support::AnalyticsEvents(dataDir.path(), "unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["params"]["type"].AsString(), "unlock_skin");
  EXPECT_EQ(unlocks[0]["params"]["id"].AsString(), "maple");
  EXPECT_EQ(unlocks[0]["params"]["currency"].AsString(), "ads");
}

// The choice and its effect come apart here: the progress names the new skin right after the tap,
// but the piece being painted keeps its material until StartLevel.
TEST_F(ShopTest, ASkinChosenWhilePaintingWaitsForTheNextLevel) {
  progress().unlockedSkinIds.push_back("cherry");
  GoTo(State::Paint);
  Open();
  Tap(game.shop.tabs[0]);
  const auto* renderer = game.lathe.wood->gameObject().GetComponent<platform::MeshRenderer>();
  const auto before = renderer->sharedMaterial;
  Tap(game.shop.skinButtons[2]);
  EXPECT_EQ(progress().currentSkinId, "cherry");
  EXPECT_EQ(renderer->sharedMaterial, before);
  game.turning->StartLevel();  // the next level
  EXPECT_EQ(renderer->sharedMaterial,
            spindle::AssetsDataCache::Instance(*engine)->GetTurningSkin("cherry")->targetMaterial);
}

// Covers both ways to end without a reward: a video closed early, and a tap when none is loaded.
// Each must log exactly one failed record, so two taps give two records, each naming what was to
// be unlocked.
TEST_F(ShopTest, AVideoClosedEarlyOrMissingLeavesEverythingLockedAndLogsOneFailure) {
  Open();
  Tap(game.shop.skins[1]->buttonUnlockAds.get());
  // Set while the first video is still up, so that none is ready when the palette's button is
  // tapped.
  client->loadsSucceed = false;  // no video after this one
  WatchVideo(false);
  Tap(game.shop.tabs[1]);
  Tap(VideoButton(game.shop.palettes[0]));  // none loaded: the toast, and a failure at once
  Seconds(1);
  EXPECT_FALSE(game.shop.skins[1]->unlocked);
  EXPECT_TRUE(VideoButton(game.shop.palettes[0])->gameObject().activeSelf());
  EXPECT_EQ(progress().unlockedColorPaletteIds, std::vector<std::string>{"color_palette_0"});
  EXPECT_EQ(Events("unlock"), 0u);
  const auto videos = testing_support::AnalyticsEvents(dataDir.path(), "rewarded_ad");
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0]["params"]["position"].AsString(), "unlock_skin");
  EXPECT_EQ(videos[1]["params"]["position"].AsString(), "unlock_color");
  for (const auto& v : videos) EXPECT_EQ(v["params"]["result"].AsString(), "failed");
}

// One row of the purchase table, against a price of 300. The name becomes part of the test's name,
// so it must be unique and hold only letters and digits.
struct Purchase {
  const char* name;
  int32_t money;
  bool buys;
};

class PurchaseTest : public ShopTest, public testing::WithParamInterface<Purchase> {};

TEST_P(PurchaseTest, BuysOnlyWithEnoughMoney) {
  // Fixes the price before the shop opens, so the label and all the sums below rest on 300
  // whatever the default is.
  spindle::RemoteConfigController::values(*engine).unlockColorCash = 300;
  SetMoney(GetParam().money);
  GoTo(State::Paint);
  Open();
  spindle::ColorPaletteView* pastel = game.shop.palettes[0];
  EXPECT_EQ(pastel->textCash->text, "$300");
  // Taken once painting has begun, so it counts the colours owned before the purchase; the new
  // ones are expected from this index on.
  const int before = game.colorPicker->colorCount();
  const auto* price = CashButton(pastel)->gameObject().GetComponent<platform::RectTransform>();
  const float rest = price->anchoredPosition.x;
  Tap(CashButton(pastel));
  // Two ids mean the starter palette and the one just bought.
  const bool owned = progress().unlockedColorPaletteIds.size() == 2;
  EXPECT_EQ(owned, GetParam().buys);
  EXPECT_EQ(Events("unlock"), GetParam().buys ? 1u : 0u);
  if (!GetParam().buys) {
    EXPECT_EQ(progress().money, GetParam().money);
    EXPECT_TRUE(CashButton(pastel)->gameObject().activeSelf());
    // Refused at once: the price shakes, then settles where it was, and a toast says how much
    // is missing.
    EXPECT_GT(std::abs(price->anchoredPosition.x - rest), 5);
    EXPECT_TRUE(engine->services().toastScreen().isShowing());
    // With 299 held the toast asks for $1 more, with nothing held for $300.
    EXPECT_EQ(engine->services().toastScreen().text(),
              "You need $" + std::to_string(300 - GetParam().money) + " more");
    Seconds(0.5);
    // Compared exactly, so a shake that leaves even a small offset behind fails.
    EXPECT_EQ(price->anchoredPosition.x, rest);
    return;
  }
  // 300 leaves 0 and 1000 leaves 700.
  EXPECT_EQ(progress().money, GetParam().money - 300);
  EXPECT_EQ(spindle::CashInfoView::Instance(*engine)->shownText(),
            "$" + std::to_string(GetParam().money - 300));
  EXPECT_FALSE(CashButton(pastel)->gameObject().activeSelf());
  EXPECT_TRUE(pastel->transform().GetChild(3)->gameObject().activeSelf());
  // Its colours, in its order, at the end of the picker (a button's swatch is its child 0).
  const auto& colors = pastel->colorPalette().colors;
  // Must stop the test on a mismatch, since the loop below indexes the buttons by this count.
  ASSERT_EQ(game.colorPicker->colorCount(), before + static_cast<int>(colors.size()));
  const auto& buttons = game.colorPicker->startColorButtons;
  for (size_t k = 0; k < colors.size(); ++k) {
    const auto& button = buttons[static_cast<size_t>(before) + k];
    ASSERT_TRUE(button->activeSelf());
    const auto* swatch =
        button->transform().GetChild(0)->gameObject().GetComponent<platform::Image>();
    EXPECT_EQ(swatch->color, colors[k]);
  }
}

// 299 and 300 stand on either side of the price, so the pair catches a comparison that is off by
// one.
INSTANTIATE_TEST_SUITE_P(Money, PurchaseTest,
                         testing::Values(Purchase{"Nothing", 0, false},
                                         Purchase{"OneBelow", 299, false},
                                         Purchase{"Exactly", 300, true},
                                         Purchase{"More", 1000, true}),
                         [](const auto& param) { return std::string(param.param.name); });

// Bought while the Turn stage runs, before the pickers were ever shown: their first showing
// lists what the record owns, and the purchase must not list it once more.
TEST_F(ShopTest, APaletteOrPackBoughtBeforeThePickersFirstShowIsListedOnce) {
  const auto& cache = *spindle::AssetsDataCache::Instance(*engine);
  const size_t starterColors = cache.GetColorPalette("color_palette_0")->colors.size();
  const size_t starterDecals = cache.GetDecalPack("decal_pack_0")->sprites.size();
  SetMoney(5000);
  Open();
  Tap(game.shop.tabs[1]);
  Tap(CashButton(game.shop.palettes[0]));
  Tap(game.shop.tabs[2]);
  Tap(CashButton(game.shop.packs[0]));
  ASSERT_EQ(progress().unlockedColorPaletteIds.size(), 2u);
  ASSERT_EQ(progress().unlockedDecalPackIds.size(), 2u);
  shop().Close();
  Seconds(0.5);

  GoTo(State::Paint);
  // Counts the buttons switched on, so an item listed twice shows up even if the picker's own
  // count is right.
  const auto shown = [](const auto& buttons) {
    return std::count_if(buttons.begin(), buttons.end(),
                         [](const auto& b) { return b->activeSelf(); });
  };
  const size_t colors = starterColors + game.shop.palettes[0]->colorPalette().colors.size();
  EXPECT_EQ(game.colorPicker->colorCount(), static_cast<int>(colors));
  EXPECT_EQ(shown(game.colorPicker->startColorButtons), static_cast<long>(colors));
  const size_t decals = starterDecals + game.shop.packs[0]->decalPack().sprites.size();
  EXPECT_EQ(game.decalPicker->decalCount(), static_cast<int>(decals));
  EXPECT_EQ(shown(game.decalPicker->startDecalButtons), static_cast<long>(decals));
}

// Checks the same two unlocks twice, first in the file while the game still runs, then after a
// relaunch. One is paid in cash and one by video, so both ways of paying must store at once.
TEST_F(ShopTest, UnlocksAreStoredAtOnceAndSurviveARestart) {
  SetMoney(5000);
  Open();
  Tap(game.shop.tabs[2]);
  Tap(CashButton(game.shop.packs[1]));
  Tap(game.shop.tabs[1]);
  Tap(VideoButton(game.shop.palettes[2]));
  WatchVideo(true);
  // The pack took 1000 of the 5000.
  EXPECT_EQ(progress().money, 4000);  // the video costs nothing
  // These are copies, so the checks after Relaunch do not lean on the first run's views.
  const auto pack = game.shop.packs[1]->decalPack().id;
  const auto palette = game.shop.palettes[2]->colorPalette().id;

  // Read back from the store's file, as a crash right now would leave it.
  platform::PreferenceStore file(engine->prefs().path());
  const std::string stored = file.GetString(spindle::UserData::kPreferenceKey);
  EXPECT_NE(stored.find(pack), std::string::npos);
  EXPECT_NE(stored.find(palette), std::string::npos);

  Relaunch();
  client = UseScriptedAds();
  StartGame();
  EXPECT_EQ(progress().unlockedDecalPackIds, (std::vector<std::string>{"decal_pack_0", pack}));
  EXPECT_EQ(progress().unlockedColorPaletteIds,
            (std::vector<std::string>{"color_palette_0", palette}));
  Open();
  EXPECT_FALSE(CashButton(game.shop.packs[1])->gameObject().activeInHierarchy());
}

}  // namespace

namespace {

// A game whose stored record owns only the chisels given.
class ChiselButtonTest : public ShopFixture {
 protected:
  // Takes the ids as the text of a JSON array and splices it into the record unchecked. The record
  // must be stored before Begin, because the game loads it as it starts.
  void Owning(const std::string& chisels) {
    StoreProgress(R"({"rated":true,"unlockedChiselIds":)" + chisels + "}");
    Begin();
  }
  platform::Button* Chisel(int i) { return game.chiselButtons[static_cast<size_t>(i)]; }
  // A chisel button's child 0 is its icon and child 1 its lock badge.
  bool LockShown(int i) { return Chisel(i)->transform().GetChild(1)->gameObject().activeSelf(); }
  glm::vec2 IconSize(int i) {
    return Chisel(i)
        ->transform()
        .GetChild(0)
        ->gameObject()
        .GetComponent<platform::RectTransform>()
        ->sizeDelta;
  }
  glm::vec2 Size(int i) {
    return Chisel(i)->gameObject().GetComponent<platform::RectTransform>()->sizeDelta;
  }
  // White marks the chisel in use; the others carry the group's deselected colour.
  platform::Color Frame(int i) {
    return Chisel(i)->gameObject().GetComponent<platform::Image>()->color;
  }
};

// The record leaves out the first chisel on purpose. It can still be picked without a video, and
// picking it neither adds it to the owned ids nor removes its badge.
TEST_F(ChiselButtonTest, TheFirstChiselIsUsableWhileLockedAndKeepsItsBadge) {
  Owning(R"(["chisel_rnd"])");
  ASSERT_EQ(game.chiselGroup->GetId(0), "chisel_sqr");
  EXPECT_TRUE(LockShown(0));
  EXPECT_FALSE(LockShown(1));
  EXPECT_EQ(IconSize(1), Size(1));  // an unlocked icon fills its button
  EXPECT_LT(IconSize(0).x, Size(0).x);
  Tap(Chisel(1));
  EXPECT_EQ(game.turning->currentChisel(), game.turning->chisels[1].get());
  Tap(Chisel(0));
  EXPECT_EQ(game.turning->currentChisel(), game.turning->chisels[0].get());
  EXPECT_EQ(Frame(0), platform::Color::White());
  EXPECT_EQ(Frame(1), game.chiselGroup->buttonDeselectedColor);
  EXPECT_TRUE(LockShown(0));
  EXPECT_EQ(client->rewarded->shows, 0);
  EXPECT_EQ(progress().unlockedChiselIds, std::vector<std::string>{"chisel_rnd"});
}

// The chisel in use must stay the first one while the video is up and after it is closed early.
// The second tap asks for a new video, and only watching that one selects the chisel, so there are
// two video records but one unlock.
TEST_F(ChiselButtonTest, ALockedChiselAsksForAVideoAndUnlocksOnlyWhenItIsWatched) {
  Owning(R"(["chisel_sqr"])");
  Tap(Chisel(1));
  EXPECT_EQ(client->rewarded->shows, 1);
  EXPECT_EQ(game.turning->currentChisel(), game.turning->chisels[0].get());
  WatchVideo(false);
  EXPECT_TRUE(LockShown(1));
  EXPECT_EQ(game.turning->currentChisel(), game.turning->chisels[0].get());
  EXPECT_EQ(Events("unlock"), 0u);

  Tap(Chisel(1));
  WatchVideo(true);
  EXPECT_EQ(game.turning->currentChisel(), game.turning->chisels[1].get());
  EXPECT_FALSE(LockShown(1));
  EXPECT_EQ(IconSize(1), Size(1));
  EXPECT_EQ(Frame(1), platform::Color::White());
  EXPECT_EQ(Frame(0), game.chiselGroup->buttonDeselectedColor);
  const auto videos = testing_support::AnalyticsEvents(dataDir.path(), "rewarded_ad");
  ASSERT_EQ(videos.size(), 2u);
  EXPECT_EQ(videos[0]["params"]["result"].AsString(), "failed");
  EXPECT_EQ(videos[1]["params"]["position"].AsString(), "unlock_chisel");
  const auto unlocks = testing_support::AnalyticsEvents(dataDir.path(), "unlock");
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0]["params"]["type"].AsString(), "unlock_chisel");
  EXPECT_EQ(unlocks[0]["params"]["id"].AsString(), "chisel_rnd");
  EXPECT_EQ(unlocks[0]["params"]["currency"].AsString(), "ads");
  platform::PreferenceStore file(engine->prefs().path());
  EXPECT_NE(file.GetString(spindle::UserData::kPreferenceKey).find("chisel_rnd"),
            std::string::npos);
}

// More palettes than the page shows at once: the list scrolls, and the last one can be bought.
TEST_F(ShopFixture, ALongListScrollsItsLastCellIntoReach) {
  spindle::GameContent content = Content();
  auto& palettes = content.catalog.colorPalettes;
  for (int i = 0; i < 6; ++i) {
    // Ownership is recorded by id, so each copy needs an id of its own or buying one would count
    // for all of them.
    spindle::ColorPalette extra = palettes[1];
    extra.id = "color_palette_extra_" + std::to_string(i);
    palettes.push_back(extra);
  }
  Begin(content);
  // Exactly the price of one palette, so the balance shows whether a tap bought something: 1000
  // before, 0 after.
  SetMoney(1000);
  GoTo(State::Paint);
  Open();
  const auto rect = [](platform::Component* c) {
    return c->gameObject().GetComponent<platform::RectTransform>()->screenRect();
  };
  spindle::ColorPaletteView* last = game.shop.palettes.back();
  const platform::UiRect page = rect(shop().tabViews[1].get());
  ASSERT_LT(rect(last).min.y, page.min.y);  // below the page's bottom, out of reach
  // The cell is below the page, so this tap must buy nothing.
  Tap(CashButton(last));
  EXPECT_EQ(progress().money, 1000);

  // Drags from 30% of the page's height below its centre to 30% above, which pulls the list
  // upwards. On a page 1000 high that is from 300 below to 300 above, so both ends stay inside the
  // page.
  const glm::vec2 from = page.center() - glm::vec2(0, page.size.y * 0.3f);
  script.Press(0, from).Drag(0, from + glm::vec2(0, page.size.y * 0.6f), 20).Release(0);
  Seconds(2);  // the glide settles against the list's end
  // One unit of slack allows for rounding where the list comes to rest.
  EXPECT_GE(rect(last).min.y, page.min.y - 1);
  Tap(CashButton(last));
  EXPECT_EQ(progress().money, 0);
  EXPECT_EQ(progress().unlockedColorPaletteIds.back(), last->colorPalette().id);
}

}  // namespace
