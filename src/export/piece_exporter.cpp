/*
 * Collects the piece from the live scene objects and hands it to ExportPiece. Export is reached in
 * two ways: a click writes into the data folder's "exports" and shows a toast, while LateUpdate
 * writes into autoFolder as the evaluation becomes active. LateUpdate finds such starts by
 * comparing each controller's state with the one it stored a frame earlier. The start of turning
 * also sets the level number that names the files, so it has to be seen before that level's
 * export.
 */
#include "export/piece_exporter.h"

#include "export/piece_export.h"
#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/render_texture.h"
#include "services/toast_message.h"

namespace spindle {
namespace {

const platform::Texture2D* SkinOf(const platform::Material* material) {
  const platform::MaterialTexture* texture =
      material ? material->GetTexture(platform::Material::kMainTex) : nullptr;
  if (!texture) return nullptr;
  // A material texture can hold other kinds, such as a render texture; get_if then yields null and
  // the piece is exported without a skin.
  const auto* skin = std::get_if<std::shared_ptr<platform::Texture2D>>(texture);
  return skin ? skin->get() : nullptr;
}

// The paint, read back from its render texture where the drawing backend can.
std::shared_ptr<platform::Texture2D> PaintOf(platform::Graphics& graphics,
                                             const platform::Material* material) {
  const platform::MaterialTexture* texture = material ? material->GetTexture("_PaintTex") : nullptr;
  if (!texture) return nullptr;
  const auto* paint = std::get_if<std::shared_ptr<platform::RenderTexture>>(texture);
  return paint && *paint ? graphics.Capture(paint->get()) : nullptr;
}

}  // namespace

bool PieceExporter::Export(const std::filesystem::path& folder,
                           std::vector<std::filesystem::path>& written, std::string& error) const {
  if (!wood) {
    error = "there is no piece to export";
    return false;
  }
  const platform::Material* material = woodRenderer ? woodRenderer->sharedMaterial.get() : nullptr;
  const auto paint = PaintOf(engine().graphics(), material);
  const platform::Texture2D texture = PaintedWood(SkinOf(material), paint.get());
  FinishedPiece piece;
  piece.profile = wood->Edge();
  piece.mesh = meshBuilder && meshBuilder->mesh ? meshBuilder->mesh.get() : nullptr;
  // Borrowed from the local above, which outlives the ExportPiece call below.
  piece.texture = &texture;
  return ExportPiece(folder, "level" + std::to_string(level_), piece, layout, written, error);
}

void PieceExporter::ExportClicked() {
  const std::filesystem::path folder = engine().application().persistentDataPath() / "exports";
  std::vector<std::filesystem::path> written;
  std::string error;
  if (Export(folder, written, error)) {
    platform::Log::Info("exported level {} into {}", level_, folder.string());
    ToastMessage::Show(engine(), "Piece saved to exports");
  } else {
    platform::Log::Error("export of level {} failed: {}", level_, error);
    ToastMessage::Show(engine(), "Export failed");
  }
}

void PieceExporter::LateUpdate() {
  const bool turning = turningController && turningController->isActiveAndEnabled();
  // Read only on the frame turning starts, so a later change of the user's level does not rename
  // the piece being worked on. Without user data the previous number stays.
  if (turning && !turning_ && UserData::Current(engine())) level_ = UserData::Current(engine())->level;
  turning_ = turning;

  const bool evaluating = evaluateController && evaluateController->isActiveAndEnabled();
  // True for one frame per evaluation. Without the evaluating_ test the files would be written
  // again every frame; with it, a failed export is not retried until the next evaluation.
  if (evaluating && !evaluating_ && !autoFolder.empty()) {
    std::vector<std::filesystem::path> written;
    std::string error;
    if (Export(autoFolder, written, error)) {
      platform::Log::Info("exported level {} into {}", level_, autoFolder.string());
    } else {
      platform::Log::Error("export of level {} failed: {}", level_, error);
      // Stays set even if later levels export well, so one failure marks the whole run.
      autoExportFailed_ = true;
    }
  }
  evaluating_ = evaluating;
  // SetActive is called only when the state differs, not on every frame.
  if (button && button->activeSelf() != evaluating) button->SetActive(evaluating);
}

}  // namespace spindle
