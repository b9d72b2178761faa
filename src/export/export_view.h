#pragma once

#include "platform/scene/transform.h"

namespace spindle {

class PieceExporter;
namespace ui {
class WidgetKit;
}

// The results' EXPORT button, in the top bar where the shop's sits during a level. The
// exporter shows the button with the results.
void BuildExportButton(const ui::WidgetKit& kit, platform::Transform& topBar,
                       PieceExporter& exporter);

}  // namespace spindle
