/*
 * Collects a carve's frames during the Turn stage and saves them as a GIF on request. AfterDraw
 * starts afresh on entering that stage and leaves the pictures alone once it ends, so ShareClicked
 * can write them until the next carve. An off-screen run reaches the same AfterDraw through two
 * callbacks sharing one flag.
 */
#include "scenes/replay/share_timelapse.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <memory>

#include "game/game_play_controller.h"
#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/files/private_folder.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "services/toast_message.h"

namespace spindle {

void ShareTimelapse::AfterDraw(bool drawn) {
  const bool turning = GamePlayController::state(engine()) == GamePlayController::State::Turn;
  if (turning && !turning_) {
    timelapse_ = Timelapse();
    if (const UserData* data = UserData::Current(engine())) level_ = data->level;
  }
  turning_ = turning;
  if (!turning) return;
  // With a stride of 4 the countdown after a kept frame is 3: three frames pass without reading
  // the screen, the fourth is captured.
  if (!timelapse_.Wants()) return timelapse_.Skip();
  if (!drawn) return;
  // A failed capture leaves the countdown at 0, so the next frame is due.
  if (const auto screen = engine().graphics().Capture(nullptr)) timelapse_.Offer(*screen);
}

void ShareTimelapse::KeepFramesOf(platform::OffscreenOptions& run) {
  auto drawn = std::make_shared<bool>(false);  // this frame's
  // Here turning_ still holds what the last AfterDraw saw.
  run.drawFrame = [share = platform::Ref<ShareTimelapse>(this), drawn] {
    return *drawn = share && share->turning_ && share->timelapse_.Wants();
  };
  run.afterFrame = [share = platform::Ref<ShareTimelapse>(this), drawn] {
    if (share) share->AfterDraw(*drawn);
  };
}

void ShareTimelapse::ShareClicked() {
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  const std::filesystem::path folder =
      engine().application().persistentDataPath() / "timelapses";
  const std::filesystem::path path =
      folder / fmt::format("{:%Y%m%d-%H%M%S}-level{}.gif", now, level_);
  std::string error;
  if (platform::MakePrivateFolder(folder, error) && timelapse_.Write(path, error)) {
    platform::Log::Info("timelapse saved as {}", path.string());
    ToastMessage::Show(engine(), "Timelapse saved");
  } else {
    platform::Log::Warning("no timelapse: {}", error);
    ToastMessage::Show(engine(), "No timelapse of this carve to share");
  }
}

}  // namespace spindle
