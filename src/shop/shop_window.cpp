/*
 * Builds the shop window's object tree from the catalog and returns handles to its parts. A layer
 * holds a shade and a card; the card holds the title, the close button, three tab buttons and
 * three pages, each a masked, scrolling list. Wood cells are complete when this returns, while
 * palette and pack rows are only laid out here and get their contents when their page component
 * starts. Order of creation matters throughout, because tabs, pages, cells and the parts of a row
 * are found by position.
 */
#include "shop/shop_window.h"

#include <cmath>
#include <string>

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "presentation/ui_kit.h"
#include "shop/assets_data_cache.h"
#include "shop/color_tab_view.h"
#include "shop/decal_tab_view.h"
#include "shop/shop_view.h"
#include "shop/wood_tab_view.h"

namespace spindle {
namespace {

// The window's look, in canvas units of the 1080 × 1920 screen.
constexpr glm::vec2 kCardSize{1000, 1480};
// A page starts 300 below the card's top and ends at 1430, which leaves 50 of the card's 1480
// beneath it and 30 at each side.
constexpr glm::vec2 kPageSize{940, 1130};
constexpr float kPageTop = -300;  // the pages' top edge, from the card's top
constexpr glm::vec2 kSkinCell{450, 360};
constexpr float kRowHeight = 220;  // a palette or pack row
constexpr platform::Color kShade{0.1f, 0.06f, 0.03f, 0.6f};
constexpr platform::Color kCell{0.93f, 0.84f, 0.70f, 1};

// Changes the first byte only, so "wood" gives "Wood", and an empty string comes back as it is.
// The cast to unsigned char is needed because toupper is undefined for negative values.
std::string Capitalised(std::string id) {
  if (!id.empty()) id[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(id[0])));
  return id;
}

platform::RectTransform* Page(const ui::WidgetKit& kit, platform::Transform& card,
                              const std::string& name) {
  // The pivot moves to the top centre so that kPageTop places the page's top edge, not its middle.
  platform::RectTransform* page = kit.Rect(card, name, {{0.5f, 1}, {0, 0}, kPageSize});
  page->pivot = {0.5f, 1};
  page->anchoredPosition = {0, kPageTop};
  page->gameObject().AddComponent<TabView>();
  return page;
}

// The page's list: a column as wide as the page, growing down from its top, that scrolls
// (by a drag anywhere on the page) once it is taller than the page.
platform::RectTransform* Content(const ui::WidgetKit& kit, platform::RectTransform& page) {
  // Anchored to both top corners of the page, the list takes its width from the page, and a
  // sizeDelta.x of 0 means no wider or narrower. Its height starts at 0 and must be set later:
  // BuildWoodPage does so itself, the sale pages through FillSalePage.
  platform::RectTransform* content = kit.Rect(page.transform(), "Content", {{0.5f, 1}, {0, 0}, {}});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 0};
  page.gameObject().AddComponent<platform::RectMask>();
  auto* scroll = page.gameObject().AddComponent<platform::ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  return content;
}

platform::RectTransform* BuildWoodPage(const ui::WidgetKit& kit, platform::Transform& card,
                                       ShopWindow& shop, TurningController& turning,
                                       const AssetsDataCache& catalog) {
  platform::RectTransform* page = Page(kit, card, "Page_Woods");
  auto* tab = page->gameObject().AddComponent<WoodTabView>();
  tab->turningController = &turning;
  const auto& skins = catalog.turningSkins;
  platform::RectTransform* content = Content(kit, *page);
  const float rowHeight = kSkinCell.y + 14;
  // Two skins share a row. The division is done in float so that an odd last skin still gets a
  // row: five skins give ceil(2.5) = 3 rows of 374, or 1122, which just fits the page's 1130,
  // while seven give 1496 and scroll.
  content->sizeDelta.y = std::ceil(static_cast<float>(skins.size()) / 2) * rowHeight;
  for (size_t i = 0; i < skins.size(); ++i) {
    // Columns are centred at -235 and +235, leaving 20 between cells 450 wide. y is the cell's
    // centre, half a cell below the top of its row: skin 3 lands at x 235, y -180 - 374 = -554.
    const float x = (i % 2 == 0 ? -0.5f : 0.5f) * (kSkinCell.x + 20);
    const float y = -kSkinCell.y / 2 - static_cast<float>(i / 2) * rowHeight;
    platform::Button* cell = kit.Button(content->transform(), "Skin_" + Capitalised(skins[i].id),
                                        "", {{0.5f, 1}, {x, y}, kSkinCell}, ui::kCream);
    auto* view = cell->gameObject().AddComponent<SkinView>();
    view->buttonImageSelect = cell->gameObject().GetComponent<platform::Image>();
    platform::Image* grain =
        kit.Panel(cell->transform(), "Preview", {{0.5f, 1}, {0, -125}, {410, 210}}, ui::kCream);
    grain->sprite = skins[i].preview;
    grain->raycastTarget = false;
    kit.Label(cell->transform(), "Name", Capitalised(skins[i].name),
              {{0.5f, 0}, {0, 62}, {400, 70}}, 50);
    // Shares the preview's anchor and offset and is added after it, so the button lies over the
    // middle of the grain.
    platform::Button* video = kit.Button(cell->transform(), "ButtonVideo", "\u25B6 FREE",
                                         {{0.5f, 1}, {0, -125}, {300, 100}}, ui::kOrange, 46);
    view->buttonUnlockAds = video;
    const int index = static_cast<int>(i);
    // The index is copied into the listener and must match the cell's place in tab->views, which
    // holds because one view is added per pass, in catalog order. The Ref is tested so that a tap
    // does nothing once the page is gone.
    cell->onClick.AddListener([tab = platform::Ref<WoodTabView>(tab), index] {
      if (tab) tab->Select(index);
    });
    video->onClick.AddListener([tab = platform::Ref<WoodTabView>(tab), index] {
      if (tab) tab->ButtonVideoAdsClicked(index);
    });
    tab->views.emplace_back(view);
    shop.skins.push_back(view);
    shop.skinButtons.push_back(cell);
  }
  return page;
}

// One row for sale: child 0 its name and preview, 1 the price button, 2 the video button,
// 3 the "OWNED" badge. Returns the row and its preview images.
template <class View>
View* SaleRow(const ui::WidgetKit& kit, platform::Transform& content, const std::string& name,
              int row, int previews) {
  platform::Image* cell = kit.Panel(content, name, {{0.5f, 1}, {0, 0}, {kPageSize.x, kRowHeight}},
                                    platform::Color{0, 0, 0, 0});
  auto* rect = cell->gameObject().GetComponent<platform::RectTransform>();
  // With the pivot at the top, row 2 hangs from -440. Rows touch each other, as FillSalePage
  // expects when it multiplies one cell's height by their number; the visible gap comes from Info
  // being 20 shorter than the row.
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, -row * kRowHeight};
  auto* view = cell->gameObject().AddComponent<View>();
  // ShowLockedParts switches children 1 to 3 by position, so Info, price, video and badge must be
  // created in this order. A new part belongs inside Info or after the badge.
  platform::Image* info = kit.Panel(cell->transform(), "Info",
                                    {{0.5f, 0.5f}, {0, 0}, {kPageSize.x, kRowHeight - 20}}, kCell);
  view->textName =
      kit.Label(info->transform(), "Name", "", {{0, 1}, {200, -45}, {360, 70}}, 52, ui::kInk);
  // The previews fill the room left of the price button.
  const float step = previews > 4 ? 56.0f : 90.0f;
  // Eight swatches stand 56 apart: the last is centred at 50 + 7 * 56 = 442 and ends at 466, short
  // of the price button's left edge at 940 - 290 - 120 = 530. Four stand 90 apart, which leaves
  // room for the wider decal previews.
  for (int i = 0; i < previews; ++i) {
    platform::Image* swatch = kit.Panel(info->transform(), "Swatch",
                                        {{0, 0}, {50.0f + i * step, 55}, {48, 48}}, ui::kCream);
    swatch->raycastTarget = false;
    view->images.emplace_back(swatch);
  }
  platform::Button* cash = kit.Button(cell->transform(), "ButtonCash", "$0",
                                      {{1, 0.5f}, {-290, 0}, {240, 110}}, ui::kGreen, 50);
  // This is the button's own caption, which SetData rewrites with the current price.
  view->textCash = cash->gameObject().GetComponentInChildren<platform::Text>(true);
  view->buttonCash = cash->gameObject().GetComponent<platform::RectTransform>();
  platform::Button* video = kit.Button(cell->transform(), "ButtonVideo", "\u25B6 FREE",
                                       {{1, 0.5f}, {-100, 0}, {130, 110}}, ui::kOrange, 34);
  // The badge covers the place of both buttons, which works because ShowLockedParts never shows it
  // together with them.
  kit.Label(cell->transform(), "Owned", "OWNED", {{1, 0.5f}, {-190, 0}, {300, 90}}, 50, ui::kGreen);
  platform::Ref<View> ref(view);
  cash->onClick.AddListener([ref] {
    if (ref) ref->ButtonUnlockCashClicked();
  });
  video->onClick.AddListener([ref] {
    if (ref) ref->ButtonRewardedAdClicked();
  });
  return view;
}

}  // namespace

ShopWindow BuildShopWindow(const ui::WidgetKit& kit, platform::Transform& canvas,
                           TurningController& turning, ColorPaintButtonGroup& colors,
                           DecalPaintButtonGroup& decals, const AssetsDataCache& catalog) {
  ShopWindow shop;
  platform::GameObject* root = kit.Layer(canvas, "Shop");
  auto* group = root->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;
  // The shade takes the touches that miss the card, so the stage beneath stays still.
  kit.Panel(root->transform(), "Shade", {{0.5f, 0.5f}, {0, 0}, {4000, 4000}}, kShade);
  platform::Image* card =
      kit.Panel(root->transform(), "Card", {{0.5f, 0.5f}, {0, -40}, kCardSize}, ui::kCream);
  platform::Transform& c = card->transform();
  shop.view = root->AddComponent<ShopView>();
  shop.view->canvasGroup = group;
  shop.view->textTitle = kit.Label(c, "Title", "Shop", {{0.5f, 1}, {0, -90}, {600, 110}}, 80);
  shop.close =
      kit.Button(c, "ButtonClose", "\u2715", {{1, 1}, {-90, -90}, {110, 110}}, ui::kWood, 60);
  shop.close->onClick.AddListener(shop.view, &ShopView::Close);
  const char* captions[] = {"WOODS", "COLOURS", "DECALS"};
  for (int i = 0; i < 3; ++i) {
    platform::Button* tab =
        kit.Button(c, std::string("Tab_") + captions[i], captions[i],
                   {{0.5f, 1}, {(i - 1) * 310.0f, -220}, {290, 100}}, ui::kQuiet, 46);
    // The number passed to Select is the tab's place in buttonImages, and the pages must be listed
    // in tabViews in the same order as the captions.
    tab->onClick.AddListener([view = platform::Ref<ShopView>(shop.view), i] {
      if (view) view->Select(i);
    });
    shop.view->buttonImages.emplace_back(tab->gameObject().GetComponent<platform::Image>());
    shop.tabs.push_back(tab);
  }

  platform::RectTransform* woodPage = BuildWoodPage(kit, c, shop, turning, catalog);

  platform::RectTransform* colorPage = Page(kit, c, "Page_Colours");
  auto* colorTab = colorPage->gameObject().AddComponent<ColorTabview>();
  colorTab->colorPaintButtonGroup = &colors;
  colorTab->content = Content(kit, *colorPage);
  // Palette 1 becomes row 0, matching FillSalePage, which fills view i from record i + 1. A
  // catalog with just the starter gives no rows, and the list keeps its height of 0.
  for (size_t i = 1; i < catalog.colorPalettes.size(); ++i) {
    auto* row = SaleRow<ColorPaletteView>(kit, colorTab->content->transform(),
                                          "Palette_" + catalog.colorPalettes[i].id,
                                          static_cast<int>(i - 1), 8);
    colorTab->views.emplace_back(row);
    shop.palettes.push_back(row);
  }

  platform::RectTransform* decalPage = Page(kit, c, "Page_Decals");
  auto* decalTab = decalPage->gameObject().AddComponent<DecalTabView>();
  decalTab->decalPaintButtonGroup = &decals;
  decalTab->content = Content(kit, *decalPage);
  for (size_t i = 1; i < catalog.decalPacks.size(); ++i) {
    auto* row =
        SaleRow<DecalPackView>(kit, decalTab->content->transform(),
                               "Pack_" + catalog.decalPacks[i].id, static_cast<int>(i - 1), 4);
    // SaleRow makes swatches 48 wide and cream. Sprites need more room, and white keeps the cream
    // from tinting them; at 90 apart, 80-wide previews still have 10 between them.
    for (auto& image : row->images) {
      image->gameObject().GetComponent<platform::RectTransform>()->sizeDelta = {80, 80};
      image->color = platform::Color::White();
    }
    decalTab->views.emplace_back(row);
    shop.packs.push_back(row);
  }
  // Same order as the captions above: woods, colours, decals.
  for (platform::RectTransform* page : {woodPage, colorPage, decalPage})
    shop.view->tabViews.emplace_back(page);
  // The window is handed over both inactive and at alpha 0, so opening it takes activating the
  // layer as well as raising the alpha.
  root->SetActive(false);
  return shop;
}

}  // namespace spindle
