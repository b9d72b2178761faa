// Every screen of a level at the phone size, with and without a notch: all text is big enough
// to read, and no control or text lies over another, over the top bar's, or over the pieces
// the screen shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "evaluation/pattern_contructor.h"
#include "evaluation/score_breakdown_view.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"
#include "presentation/button_setting.h"
#include "scenes/game_scene.h"
#include "services/toast_message.h"
#include "shop/shop_view.h"
#include "support/game_test.h"

namespace {

using platform::UiRect;

// Of text on a 540 x 960 phone: smaller is too small to read at arm's length.
constexpr float kSmallestText = 14;

// Something on screen that must stand clear of the others, in screen pixels.
struct Item {
  std::string name;
  UiRect rect;
  const platform::GameObject* object = nullptr;  // null for a piece in the scene
};

bool Inside(const platform::GameObject* object, const platform::GameObject* ancestor) {
  for (const platform::Transform* t = &object->transform(); t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

std::string Path(const platform::GameObject& object) {
  std::string path = object.name;
  for (const platform::Transform* t = object.transform().parent(); t && t->parent();
       t = t->parent())
    path = t->gameObject().name + "/" + path;
  return path;
}

// Where the glyphs of `text` go in `rect` (canvas units): the laid-out block placed by the
// text's alignment, which may reach past the rect when the text does not fit.
UiRect InkOf(const platform::Text& text, const UiRect& rect) {
  const glm::vec2 size = text.Layout(rect).size;
  const int a = static_cast<int>(text.alignment);
  const float fx = static_cast<float>(a % 3) * 0.5f, fy = 1 - static_cast<float>(a / 3) * 0.5f;
  return {rect.min + (rect.size - size) * glm::vec2(fx, fy), size};
}

class ScreenLayoutTest : public testing_support::GameTest, public testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    engine->screen().Resize(540, 960);
    engine->screen().safeArea.height -= static_cast<float>(GetParam());  // as --notch does
    StartGame({.seed = 7u});
    Seconds(1);  // the controls have slid in
  }

  // The texts, controls and pieces the player sees now; only those under `screen` when a
  // screen covers the rest. Texts of every canvas are checked for size, but the overlay's
  // (adverts and toasts, over everything by design) are not placed.
  std::vector<Item> Visible(const platform::GameObject* screen = nullptr) {
    std::vector<Item> items;
    for (const platform::Canvas* canvas : platform::Canvas::RootCanvases(scene())) {
      const bool overlay = canvas->sortOrder > 0;
      platform::WalkCanvas(*canvas, engine->screen(), [&](const platform::WidgetVisit& v) {
        if (!v.rect || v.groups.alpha <= 0.01f) return;
        if (screen && !Inside(v.object, screen)) return;
        const UiRect rect = v.frame.canvasRect();
        auto add = [&](UiRect r) {
          if (v.clipped) r = r.Intersect(v.clip);
          if (overlay || r.size.x <= 0 || r.size.y <= 0) return;
          items.push_back(
              {Path(*v.object), {r.min * v.scaleFactor, r.size * v.scaleFactor}, v.object});
        };
        if (const auto* text = v.object->GetComponent<platform::Text>();
            text && text->enabled() && !text->text.empty()) {
          EXPECT_GE(text->SizeFor(rect) * v.scaleFactor, kSmallestText)
              << Path(*v.object) << " \"" << text->text << "\"";
          add(InkOf(*text, rect));
        } else if (const auto* button = v.object->GetComponent<platform::Button>();
                   button && button->enabled()) {
          add(rect);
        }
      });
    }
    if (!screen)
      for (const Item& piece : Pieces()) items.push_back(piece);
    return items;
  }

  // The wood and the pattern beside it in the results, the piece being painted, or the
  // silhouette over the lathe, as the camera shows them.
  std::vector<Item> Pieces() {
    std::vector<Item> pieces;
    auto project = [&](const std::string& name, const platform::Transform& t,
                       const std::vector<glm::vec3>& points) {
      glm::vec2 a(1e9f), b(-1e9f);
      for (const glm::vec3& point : points) {
        const glm::vec3 p = game.camera->WorldToScreenPoint(t.TransformPoint(point));
        a = glm::min(a, glm::vec2(p));
        b = glm::max(b, glm::vec2(p));
      }
      pieces.push_back({name, {a, b - a}, nullptr});
    };
    auto mesh = [&](const std::string& name, const platform::GameObject& object) {
      const auto* filter = object.GetComponent<platform::MeshFilter>();
      const auto* renderer = object.GetComponent<platform::MeshRenderer>();
      if (!object.activeInHierarchy() || !filter || !filter->sharedMesh || !renderer ||
          filter->sharedMesh->vertexCount() == 0)
        return;
      project(name, object.transform(), filter->sharedMesh->vertices());
    };
    if (game.evaluation->enabled()) {
      mesh("piece", game.lathe.wood->gameObject());
      for (platform::GameObject* root : scene().roots())
        for (spindle::PatternContructor* pattern :
             root->GetComponentsInChildren<spindle::PatternContructor>(false))
          for (const platform::SpriteRenderer* sprite :
               {pattern->rendererBot.get(), pattern->rendererTop.get()})
            if (sprite && sprite->gameObject().activeInHierarchy() && sprite->sprite)
              project("pattern", sprite->transform(), sprite->quad().vertices());
    } else if (game.painting->enabled()) {
      mesh("piece", game.lathe.wood->gameObject());
    } else if (game.turning->enabled()) {
      mesh("silhouette", game.lathe.projection->gameObject());
    }
    return pieces;
  }

  // Fails on any two items that overlap, but for a text and the control it names.
  void ExpectClear(const std::string& name, const platform::GameObject* screen = nullptr) {
    SCOPED_TRACE(name);
    const std::vector<Item> items = Visible(screen);
    for (size_t i = 0; i < items.size(); ++i)
      for (size_t j = i + 1; j < items.size(); ++j) {
        const Item &a = items[i], &b = items[j];
        if (a.object && b.object && (Inside(a.object, b.object) || Inside(b.object, a.object)))
          continue;
        const UiRect overlap = a.rect.Intersect(b.rect);
        EXPECT_FALSE(overlap.size.x > 0.5f && overlap.size.y > 0.5f)
            << a.name << " and " << b.name << " overlap by " << overlap.size.x << " x "
            << overlap.size.y << " px";
      }
  }

  void Next(double seconds = 1) {
    game.flow->NextState();
    Seconds(seconds);
  }
};

TEST_P(ScreenLayoutTest, EveryScreenOfALevelIsReadableAndUncluttered) {
  // The first level, with its carving lesson up and the settings open.
  ExpectClear("turn");
  game.settings.setting->ButtonPressed();
  Seconds(1);
  ExpectClear("turn with the settings open");
  game.settings.setting->ButtonPressed();
  Seconds(1);
  Next();
  ExpectClear("sponge");
  Next();
  ExpectClear("paint");
  Next();
  ExpectClear("decals");
  Next(4);  // the pieces have moved into place and the card is up
  // The longest record line the results show.
  game.evaluation->breakdownView->Show(0.123f, 0.456f, 88, 77);
  spindle::ToastMessage::Show(*engine,
                              "Timelapse saved: /home/player/.local/share/spindle/"
                              "timelapse/level-1.gif");
  Frames(2);
  ExpectClear("results with a toast");
  // Clear of everything, and whole on the screen: the piece and both halves of its pattern.
  const std::vector<Item> pieces = Pieces();
  EXPECT_EQ(pieces.size(), 3u);
  const UiRect screen{{0, 0}, {540, 960}};
  for (const Item& piece : pieces) {
    EXPECT_EQ(piece.rect.Intersect(screen).size, piece.rect.size) << piece.name;
    EXPECT_GT(piece.rect.size.y, 150) << piece.name;  // big enough to compare by eye
  }
}

TEST_P(ScreenLayoutTest, TheShopIsReadableAndUncluttered) {
  // The shop covers the stage beneath it.
  game.shop.view->Show();
  Seconds(1);
  ExpectClear("shop", &game.shop.view->gameObject());
}

INSTANTIATE_TEST_SUITE_P(Notch, ScreenLayoutTest, testing::Values(0, 90),
                         [](const testing::TestParamInfo<int>& notch) {
                           return "Notch" + std::to_string(notch.param);
                         });

}  // namespace
