#pragma once

#include <functional>

#include "platform/ui/ui_draw_list.h"

namespace platform {

class Engine;

// How the frame's user interface is built. By default the render system draws the scene's
// widgets (BuildUiDrawList of ui/ui_draw.h); a builder registered for an engine replaces that
// (tests, tools). The list comes empty.
using UiDrawListBuilder = std::function<void(UiDrawList& list)>;

// An empty builder removes the registration.
void SetUiDrawListBuilder(const Engine& engine, UiDrawListBuilder builder);
// The builder registered for `engine`, or null.
const UiDrawListBuilder* UiDrawListBuilderFor(const Engine& engine);

}  // namespace platform
