/*
 * Builds the EXPORT button in the top bar, wires its click to the exporter and leaves it hidden.
 */
#include "export/export_view.h"

#include "export/piece_exporter.h"
#include "platform/ui/button.h"
#include "presentation/ui_kit.h"

namespace spindle {

void BuildExportButton(const ui::WidgetKit& kit, platform::Transform& topBar,
                       PieceExporter& exporter) {
  platform::Button* button =
      kit.Button(topBar, "ButtonExport", "EXPORT", {{1, 0.5f}, {-170, 0}, {260, 100}}, ui::kWood);
  button->onClick.AddListener(&exporter, &PieceExporter::ExportClicked);
  button->gameObject().SetActive(false);
  // The exporter's LateUpdate compares this object's active state with the evaluation's and
  // switches it.
  exporter.button = &button->gameObject();
}

}  // namespace spindle
