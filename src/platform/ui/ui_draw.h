#pragma once

#include "platform/ui/ui_draw_list.h"

namespace platform {

class Scene;
struct Screen;

// Fills `list` (cleared first) with the user interface of `scene` as it is now, for `screen`:
// root canvases in sort order, and in each canvas its graphics parents first and siblings in
// order, each tinted by its colour, its button transition and the alpha of its canvas groups,
// and clipped by the masks above it. Reads the widgets only (it may bake glyphs into a font
// atlas). The drawing backend calls it once a frame, from its Draw.
void BuildUiDrawList(const Scene& scene, const Screen& screen, UiDrawList& list);

}  // namespace platform
