#pragma once

#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace spindle {

// Marks a page of the shop window.
class TabView : public platform::Component {};

// The shop window over the play screen: one page per kind of content, the one that matters
// to the stage being played opened first.
class ShopView : public platform::Component {
 public:
  static constexpr float kFadeSeconds = 0.25f;

  platform::Ref<platform::CanvasGroup> canvasGroup;
  platform::Ref<platform::Text> textTitle;
  std::vector<platform::Ref<platform::RectTransform>> tabViews;
  std::vector<platform::Ref<platform::Image>> buttonImages;
  platform::Color colorUnselected{0.60f, 0.46f, 0.33f, 1};
  platform::Color colorSelected{0.96f, 0.56f, 0.10f, 1};

  void Show();
  // Opens on `index`, unless the stage being played has a page of its own.
  void ShowIndex(int index);
  void Close();
  void Select(int index);

  int selectedIndex() const { return selectedIndex_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(canvasGroup, textTitle, tabViews, buttonImages);
  }
  void Start() override;

 private:
  void FadeTo(float alpha, bool deactivateAtEnd);

  int selectedIndex_ = -1;
  uint64_t fade_ = 0;
};

}  // namespace spindle
