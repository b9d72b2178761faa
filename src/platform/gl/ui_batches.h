#pragma once

#include <cstdint>
#include <vector>

#include "platform/ui/ui_draw_list.h"

namespace platform::gl {

// The draws of a user-interface list, fewer than its commands: a command joins an earlier draw
// of the same texture and clip when nothing drawn between the two overlaps it, so the picture
// is the same (blending depends on order only where draws overlap) and the panels, icons and
// texts of a screen take a handful of draws instead of one each.
struct UiBatches {
  std::vector<uint32_t> indices;        // the list's indices, in the draws' order
  std::vector<UiDrawCommand> commands;  // one a draw, its range in `indices`
};

// Fills `out` (cleared first); commands with no triangles or indices past the list are left
// out, as drawing skips them.
void BatchUiCommands(const UiDrawList& list, UiBatches& out);

}  // namespace platform::gl
