/*
 * Works through a shop visit as a chain of legs, one Step call per frame after Begin. A leg taps,
 * then waits for the screen to show the effect before the next leg starts. The sale pages are read
 * into offers_ and best_, and the buying legs act on best_. Offers, purchase counts and the flags
 * for the wood and the first look outlive a visit, so that Worthwhile can judge whether another
 * one pays.
 */
#include "scenes/autoplay/shop_visit.h"

#include <algorithm>

#include "shop/color_tab_view.h"
#include "shop/decal_tab_view.h"
#include "shop/shop_view.h"
#include "shop/wood_tab_view.h"

namespace spindle::autoplay {
namespace {

// Counted within a leg: taps fall on its frames 1, 31, 61 and so on.
constexpr int kRetapFrames = 30;      // a tap that changed nothing is made again this late
// Also the longest wait for the reward after a video.
constexpr int kVideoWaitFrames = 90;  // a video that has not come up by now will not
constexpr int kShownFrames = 3;       // a page's or a purchase's frames to show itself

// A sale cell's buttons, as the shop builds it: child 1 pays in cash, child 3 says it is owned.
platform::Button* CashButton(const platform::Component& cell) {
  return cell.transform().GetChild(1)->gameObject().GetComponent<platform::Button>();
}

// Tab 0 is the woods page, 1 the colours and 2 the decals.
bool PageShown(const ShopWindow& shop, int tab) {
  return shop.view->tabViews[static_cast<size_t>(tab)]->gameObject().activeInHierarchy();
}

std::string OfferId(const ShopWindow& shop, int tab, int cell) {
  const auto i = static_cast<size_t>(cell);
  // Any tab other than 1 is taken for the decals, so the woods tab must not be passed here.
  return tab == 1 ? shop.palettes[i]->colorPalette().id : shop.packs[i]->decalPack().id;
}

const platform::Component& OfferCell(const ShopWindow& shop, int tab, int cell) {
  const auto i = static_cast<size_t>(cell);
  if (tab == 1) return *shop.palettes[i];
  return *shop.packs[i];
}

}  // namespace

bool ShopVisit::Worthwhile(const PlayerView& view) const {
  // Until the wood is settled and both sale pages have been read, a visit is always worth it.
  // After that the last look's prices are held against the money shown now: with offers at 120 and
  // 300, 150 is enough and 100 is not. No offers left means no visit.
  if (!woodDone_ || !looked_) return true;
  const int money = view.shownMoney();
  return std::any_of(offers_.begin(), offers_.end(),
                     [money](const Offer& o) { return o.price <= money; });
}

void ShopVisit::Begin() {
  // Drops the last visit's choice, so that it cannot be bought unseen. The old offers_ stay until
  // the sale pages are about to be read again.
  best_.reset();
  Go(Leg::Open);
}

void ShopVisit::Go(Leg leg) {
  leg_ = leg;
  // Step counts up before it looks at the leg, so a new leg starts at frame 1, where a tap is due
  // at once.
  legFrames_ = 0;
}

void ShopVisit::Tap(platform::ScriptedInput& script, glm::vec2 at) {
  script.Tap(0, at);
}

// Adds to offers_ and best_ without clearing them, so one choice spans both pages; Step must empty
// offers_ before the first.
void ShopVisit::LookAtPage(const PlayerView& view, int tab) {
  const ShopWindow& shop = view.game().shop;
  const size_t cells = tab == 1 ? shop.palettes.size() : shop.packs.size();
  const int money = view.shownMoney();
  for (size_t i = 0; i < cells; ++i) {
    const auto& cell = OfferCell(shop, tab, static_cast<int>(i));
    const platform::Text* price =
        tab == 1 ? shop.palettes[i]->textCash.get() : shop.packs[i]->textCash.get();
    if (!price || !view.PressPoint(CashButton(cell))) continue;  // owned, or out of sight
    const Offer offer{tab, static_cast<int>(i), FirstNumber(price->text).value_or(0)};
    // Offers beyond the money are kept too, as Worthwhile may find them affordable later. On a
    // tie, say a palette and a pack at 100 with one palette and no pack bought, the pack replaces
    // the palette; with equal counts the one seen first stays.
    offers_.push_back(offer);
    // Of two at one price, the kind bought less often so far.
    if (offer.price <= money &&
        (!best_ || offer.price < best_->price ||
         (offer.price == best_->price && bought_[tab] < bought_[best_->tab])))
      best_ = offer;
  }
}

// onUnlock may be empty, but onPage is called without a check and must hold a function.
ShopVisit::Progress ShopVisit::Step(const PlayerView& view, platform::ScriptedInput& script,
                                    const std::function<void(const Unlock&)>& onUnlock,
                                    const std::function<void(const std::string&)>& onPage) {
  ++legFrames_;
  const ShopWindow& shop = view.game().shop;
  const bool retap = legFrames_ % kRetapFrames == 1;
  switch (leg_) {
    case Leg::Open:
      // Open once the window takes touches (after its fade), on the stage's page.
      if (shop.view->gameObject().activeInHierarchy() && view.PressPoint(shop.close)) {
        Go(Leg::Wood);
      } else if (retap && !shop.view->gameObject().activeInHierarchy()) {
        // Tapped only while the window is hidden, so a repeated tap does not land on a window that
        // is fading in.
        if (auto p = view.PressPoint(view.game().buttonShop->GetComponent<platform::Button>()))
          Tap(script, *p);
      }
      break;
    case Leg::Wood:
      if (!woodDone_) {
        if (!PageShown(shop, 0)) {
          if (retap)
            if (auto p = view.PressPoint(shop.tabs[0])) Tap(script, *p);
          break;
        }
        if (legFrames_ < kShownFrames) break;
        if (legFrames_ == kShownFrames) {
          // This frame only announces the page and taps nothing; the search for a locked wood
          // starts on a later one.
          onPage("woods");
          break;
        }
        for (size_t i = 0; i < shop.skins.size(); ++i)
          if (auto p = view.PressPoint(shop.skins[i]->buttonUnlockAds.get())) {
            Tap(script, *p);
            videoCell_ = static_cast<int>(i);
            videoSeen_ = false;
            Go(Leg::Video);
            // Leaves at once, so only one wood is tapped and the new leg is not overwritten below.
            return Progress::Going;
          }
        woodDone_ = true;  // every wood in sight is owned
      }
      // Each way into the colours leg clears the offers, as LookAtPage only adds to them.
      offers_.clear();
      Go(Leg::Colours);
      break;
    case Leg::Video:
      // Watched to its end, the video closes itself; the reward comes a moment later.
      if (view.videoShown()) {
        // The video must have been up before its absence can mean that it ended; otherwise the
        // frames before it appears would pass for the end.
        videoSeen_ = true;
      } else if (videoSeen_) {
        Go(Leg::Reward);
      } else if (legFrames_ >= kVideoWaitFrames) {
        offers_.clear();
        Go(Leg::Colours);  // no video came (its toast said why): another visit tries again
      }
      break;
    case Leg::Reward: {
      const SkinView& wood = *shop.skins[static_cast<size_t>(videoCell_)];
      // Looks at the button's own flag rather than the hierarchy, so a hidden page is not taken
      // for ownership.
      const bool owned = !wood.buttonUnlockAds->gameObject().activeSelf();
      // If the wait runs out, woodDone_ stays false and the visit goes on to the sale pages,
      // leaving the wood for another visit.
      if (!owned && legFrames_ < kVideoWaitFrames) break;
      if (owned) {
        woodDone_ = true;
        if (onUnlock) onUnlock({wood.id, true, 0});
      }
      offers_.clear();
      Go(Leg::Colours);
      break;
    }
    case Leg::Colours:
    case Leg::Decals: {
      const int tab = leg_ == Leg::Colours ? 1 : 2;
      if (!PageShown(shop, tab)) {
        if (retap)
          if (auto p = view.PressPoint(shop.tabs[static_cast<size_t>(tab)])) Tap(script, *p);
        break;
      }
      if (legFrames_ < kShownFrames) break;
      if (legFrames_ == kShownFrames) {
        onPage(tab == 1 ? "colours" : "decals");
        break;
      }
      LookAtPage(view, tab);
      // Set only after the second page, when both have been read.
      if (tab == 2) looked_ = true;
      Go(tab == 1 ? Leg::Decals : best_ ? Leg::Buy : Leg::Close);
      break;
    }
    case Leg::Buy:
      // The choice may be a palette while the decals page is up, so the right page is brought back
      // first.
      if (!PageShown(shop, best_->tab)) {
        if (retap)
          if (auto p = view.PressPoint(shop.tabs[static_cast<size_t>(best_->tab)])) Tap(script, *p);
        break;
      }
      if (auto p = view.PressPoint(CashButton(OfferCell(shop, best_->tab, best_->cell)))) {
        Tap(script, *p);
        Go(Leg::Bought);
      }
      break;
    case Leg::Bought:
      if (legFrames_ < kShownFrames) break;
      // The price button goes once the item is owned.
      if (!CashButton(OfferCell(shop, best_->tab, best_->cell))->gameObject().activeSelf()) {
        // Counted only once the price button has gone; if it is still there, nothing is recorded
        // and the visit closes all the same.
        spent_ += best_->price;
        ++bought_[best_->tab];
        // Taken off the list so that Worthwhile does not count an item already owned.
        std::erase_if(offers_,
                      [&](const Offer& o) { return o.tab == best_->tab && o.cell == best_->cell; });
        if (onUnlock) onUnlock({OfferId(shop, best_->tab, best_->cell), false, best_->price});
      }
      Go(Leg::Close);
      break;
    case Leg::Close:
      // The window being hidden ends the visit, not the tap on its close control.
      if (!shop.view->gameObject().activeInHierarchy()) {
        Go(Leg::Done);
        return Progress::Done;
      }
      if (retap)
        if (auto p = view.PressPoint(shop.close)) Tap(script, *p);
      break;
    case Leg::Done:
      // Also the answer before the first Begin, since leg_ starts as Done.
      return Progress::Done;
  }
  return Progress::Going;
}

}  // namespace spindle::autoplay
