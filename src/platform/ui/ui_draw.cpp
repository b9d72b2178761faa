/*
 * Collects the visible graphics of each root canvas, then writes them as triangles. The two steps
 * are separate because baking a glyph can change the atlas coordinates of others, so a canvas's
 * texts are all prepared before its first quad is written. Both steps use the scale factor
 * reported by the walk.
 */
#include "platform/ui/ui_draw.h"

#include <optional>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_mesh_writer.h"
#include "platform/ui/ui_walk.h"

namespace platform {
namespace {

struct Item {
  Graphic* graphic;
  UiRect rect;  // canvas units
  Color color;
  std::optional<UiRect> clip;
};

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void BuildUiDrawList(const Scene& scene, const Screen& screen, UiDrawList& list) {
  list.Clear();
  for (const Canvas* canvas : Canvas::RootCanvases(scene)) {
    std::vector<Item> items;
    float scale = 1;
    WalkCanvas(*canvas, screen, [&](const WidgetVisit& v) {
      scale = v.scaleFactor;
      if (!v.rect) return;
      for (Component* c : v.object->components()) {
        auto* g = dynamic_cast<Graphic*>(c);
        if (!g || !g->isActiveAndEnabled()) continue;
        Color color = Multiply(g->color, g->transitionTint());
        color.a *= v.groups.alpha;
        // Graphics that are fully transparent are dropped here, so their glyphs are not baked
        // either.
        if (color.a <= 0) continue;
        items.push_back({g, v.frame.canvasRect(), color,
                         v.clipped ? std::optional<UiRect>(v.clip) : std::nullopt});
      }
    });
    // Every glyph is baked before the first one is written (see Text::PrepareGlyphs).
    for (const Item& item : items)
      if (auto* text = dynamic_cast<Text*>(item.graphic)) text->PrepareGlyphs(item.rect, scale);
    // Must get the scale used for baking, or Populate could ask for glyphs of another pixel size.
    UiMeshWriter writer(list, scale);
    for (const Item& item : items) {
      writer.SetClip(item.clip);
      item.graphic->Populate(writer, item.rect, item.color);
    }
  }
}

}  // namespace platform
