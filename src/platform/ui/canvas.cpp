/*
 * Works out how many screen pixels a canvas unit covers, and which canvases of a scene are roots
 * and in what order they draw. Enabled canvases enter their scene's render list and leave it when
 * disabled; `RootCanvases` filters and sorts that list on each call.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/render/render_registry.h"

namespace platform {
float Canvas::ScaleFactorFor(const Canvas& c, const Screen& screen) {
  const float wr = static_cast<float>(screen.width) / std::max(c.referenceResolution.x, 1.0f);
  const float hr = static_cast<float>(screen.height) / std::max(c.referenceResolution.y, 1.0f);
  float k = 1;
  switch (c.scaleMode) {
    case ScaleMode::ConstantPixelSize:
      k = c.constantScaleFactor;
      break;
    case ScaleMode::MatchWidthOrHeight: {
      // The log blend is a weighted geometric mean: ratios 2 and 0.5 at t = 0.5 give 1, where a
      // plain average would give 1.25.
      const float t = std::clamp(c.matchWidthOrHeight, 0.0f, 1.0f);
      k = std::exp2(std::log2(wr) * (1 - t) + std::log2(hr) * t);
      break;
    }
    // With a 1080x1920 reference on a 1080x2400 screen the ratios are 1 and 1.25: Expand takes 1,
    // Shrink 1.25.
    case ScaleMode::Expand:
      k = std::min(wr, hr);
      break;
    case ScaleMode::Shrink:
      k = std::max(wr, hr);
      break;
  }
  // A zero-sized screen or a bad setting can end as 0, infinity or NaN; 1 replaces them because
  // `size` and `ScreenToCanvas` divide by the factor.
  return k > 0 && std::isfinite(k) ? k : 1.0f;
}

float Canvas::scaleFactor() const {
  return ScaleFactorFor(*this, engine().screen());
}

glm::vec2 Canvas::size() const {
  const Screen& s = engine().screen();
  return glm::vec2(static_cast<float>(s.width), static_cast<float>(s.height)) / scaleFactor();
}

bool Canvas::isRoot() const {
  for (const Transform* t = transform().parent(); t; t = t->parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
  std::vector<Canvas*> roots;
  for (Canvas* c : RenderListsOf(scene).canvases)
    if (c->isRoot()) roots.push_back(c);
  // The sort must be stable, or canvases of equal order could swap places.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return roots;
}

void Canvas::OnEnable() {
  AddUnique(RenderListsOf(gameObject().scene()).canvases, this);
}

void Canvas::OnDisable() {
  RemoveItem(RenderListsOf(gameObject().scene()).canvases, this);
}

}  // namespace platform
