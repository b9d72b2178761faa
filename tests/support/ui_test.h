#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/engine_test.h"

namespace ui_test {

// A headless engine with the UI system installed, a 540x960 screen (half the 1080x1920
// reference resolution, so canvas units are two screen pixels) and one canvas.
class UiTest : public testing_support::EngineTest {
 protected:
  UiTest() {
    engine->screen().Resize(540, 960);
    canvas = scene().CreateObject("Canvas")->AddComponent<platform::Canvas>();
  }

  // A child object of `parent` (the canvas when null) with a rect transform: `anchor` is
  // both anchors, `position` the anchored position, `size` the size delta (canvas units).
  platform::RectTransform* Rect(const std::string& name, glm::vec2 anchor, glm::vec2 position,
                                glm::vec2 size, platform::GameObject* parent = nullptr) {
    platform::GameObject* object =
        scene().CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->Place(anchor, position, size);
    return rect;
  }
  template <class T>
  T* Widget(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
            platform::GameObject* parent = nullptr) {
    return Rect(name, anchor, position, size, parent)->gameObject().template AddComponent<T>();
  }

  // Screen pixels of a canvas point on this screen.
  static glm::vec2 Px(glm::vec2 canvasUnits) { return canvasUnits * 0.5f; }

  bool Over(glm::vec2 pixel) {
    script.Press(0, pixel);
    Frames(1);
    const bool over = engine->eventSystem().IsPointerOverWidget(0);
    script.Release(0);
    Frames(1);
    return over;
  }

  platform::UiSystem& ui = engine->ui();
  platform::Canvas* canvas = nullptr;
};

}  // namespace ui_test
