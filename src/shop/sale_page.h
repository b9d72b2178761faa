#pragma once

#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"

namespace spindle {

// The first start of a page that sells palettes or packs: the list becomes exactly as tall as
// its cells stacked without gaps, and cell i shows the catalog's record i + 1 (record 0 is the
// starter, owned from the start and never offered). `record(i)` looks a record up (null past
// the catalog's end); `fill(cell, record)` hands it over. A cell the catalog cannot fill is
// hidden, with an error: the content is wrong.
template <class View, class Record, class Fill>
void FillSalePage(platform::RectTransform* content, const std::vector<platform::Ref<View>>& views,
                  const char* what, Record record, Fill fill) {
  if (content && !views.empty())
    content->sizeDelta = {
        content->sizeDelta.x,
        views.front()->gameObject().template GetComponent<platform::RectTransform>()->sizeDelta.y *
            static_cast<float>(views.size())};
  for (size_t i = 0; i < views.size(); ++i) {
    if (const auto* data = record(static_cast<int>(i) + 1)) {
      fill(*views[i], *data);
      continue;
    }
    platform::Log::Error("the shop has more {0} cells than the catalog has {0}s", what);
    views[i]->gameObject().SetActive(false);
  }
}

}  // namespace spindle
