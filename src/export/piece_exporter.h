#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "evaluation/evaluate_controller.h"
#include "export/piece_solid.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/component.h"
#include "turning/turning_controller.h"
#include "turning/turning_mesh_builder.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

// Takes the finished piece home: its model, its print and its profile, written when the player
// asks (the results' EXPORT) and, with a folder set, after every level's evaluation.
class PieceExporter : public platform::Component {
 public:
  // Every evaluated piece is exported here (the --export folder); empty: only when asked.
  std::filesystem::path autoFolder;
  PrintLayout layout;

  platform::Ref<WoodShapeController> wood;
  platform::Ref<TurningMeshBuilder> meshBuilder;
  platform::Ref<platform::MeshRenderer> woodRenderer;
  // Enabled at each level's start (the level being played is read then) and at its results.
  platform::Ref<TurningController> turningController;
  platform::Ref<EvaluateController> evaluateController;
  // The EXPORT button, shown with the results.
  platform::Ref<platform::GameObject> button;

  // Writes the piece as it stands now as "level<N>" into `folder`.
  bool Export(const std::filesystem::path& folder, std::vector<std::filesystem::path>& written,
              std::string& error) const;
  // The EXPORT button: into the data folder's "exports"; a toast says so, the log says where.
  void ExportClicked();
  int levelPlayed() const { return level_; }
  // A piece was not written into autoFolder this run (the run then ends in failure).
  bool autoExportFailed() const { return autoExportFailed_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(wood, meshBuilder, woodRenderer, turningController, evaluateController, button);
  }
  void LateUpdate() override;

 private:
  bool turning_ = false, evaluating_ = false, autoExportFailed_ = false;
  int level_ = 1;
};

}  // namespace spindle
