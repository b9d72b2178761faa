/*
 * Turns live play into replay logs, one per level. Each Pump first closes the entry of the frame
 * that just ended, then asks the watch whether a level began or ended, and only then counts the
 * new frame. Start notes what the level begins from; Finish hashes the piece and writes the file.
 * log_ holds a value only between those two.
 */
#include "scenes/replay/replay_recorder.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>

#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/files/private_folder.h"
#include "platform/files/atomic_files.h"
#include "platform/log/log.h"

namespace spindle {

ReplayRecorder::ReplayRecorder(platform::Engine& engine, const GameScene& game,
                               std::string contentVersion, uint32_t seed,
                               std::filesystem::path folder, platform::InputSource* inner)
    : engine_(engine),
      game_(game),
      watch_(game),
      content_(std::move(contentVersion)),
      seeds_(seed),
      folder_(std::move(folder)),
      inner_(inner) {
  engine_.eventSystem().RecordClicks(true);
}

ReplayRecorder::~ReplayRecorder() {
  engine_.eventSystem().RecordClicks(false);
}

void ReplayRecorder::Pump(platform::Input& input) {
  if (inner_) inner_->Pump(input);
  if (log_) {
    // The frame before this one is over: what it was built from.
    ReplayLog::Frame f{frame_, lastSeconds_, input.taken(), engine_.eventSystem().TakeClicks()};
    if (!f.events.empty() || !f.clicks.empty() || f.seconds != ReplayLog::kFrameSeconds)
      log_->frames.push_back(std::move(f));
  }
  switch (watch_.Look()) {
    case LevelWatch::Change::Started:
      Start();
      break;
    case LevelWatch::Change::Ended:
      if (log_) Finish();
      break;
    case LevelWatch::Change::None:
      break;
  }
  // Start leaves 0, so a level's first frame is 1, the lowest ReplayLog::Read accepts.
  if (log_) ++frame_;
  lastSeconds_ = static_cast<double>(engine_.time().unscaledDeltaTime());
}

void ReplayRecorder::Start() {
  // A level still unfinished when another starts is discarded here, unsaved.
  log_.emplace();
  ReplayLog::Header& h = log_->header;
  h.content = content_;
  const UserData* data = UserData::Current(engine_);
  h.progress = data ? platform::ToJson(*data) : "";
  h.level = data ? data->level : 1;
  h.seed = seeds_();
  h.chisel = watch_.chisel();
  h.spongeWidth = game_.spongeWidth ? game_.spongeWidth->value() : 0;
  h.screen = {engine_.screen().width, engine_.screen().height};
  h.phase = engine_.physicsPhase();
  // The generator yields 32 bits, so the cast back from the 64-bit field loses nothing.
  game_.evaluation->SeedRandom(static_cast<uint32_t>(h.seed));
  // Clicks made before the level would otherwise land in frame 1.
  engine_.eventSystem().TakeClicks();
  frame_ = 0;
}

void ReplayRecorder::Finish() {
  log_->endFrame = frame_;
  log_->piece = PieceHash(game_.lathe.wood->polygon());
  std::printf("piece %s\n", log_->piece.c_str());
  std::fflush(stdout);
  const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  // The count separates files of the same second: the second one saved, at level 3, ends in
  // -2-level3.jsonl.
  const std::filesystem::path path =
      folder_ / fmt::format("{:%Y%m%d-%H%M%S}-{}-level{}.jsonl", now, written_.size() + 1,
                            log_->header.level);
  std::string error;
  if (platform::MakePrivateFolder(folder_, error) &&
      platform::WriteFilesAtomically({{path, log_->Write()}}, error))
    written_.push_back(path);
  else
    platform::Log::Error("the replay of level {} is not saved: {}", log_->header.level, error);
  // Dropped even when saving failed, so Pump stops counting until the next level.
  log_.reset();
}

}  // namespace spindle
