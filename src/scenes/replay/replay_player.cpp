/*
 * Replays a ReplayLog through the engine's input and compares the outcome with the recording as it
 * goes. Pump first judges the frame just over, by its clicks and by whether the level ended, then
 * moves to the next frame and pushes its events. Until LevelWatch reports the start, it feeds
 * nothing; Begin then restores the recorded state. The first difference, or the level's end, goes
 * through End, after which Pump does nothing more.
 */
#include "scenes/replay/replay_player.h"

#include <fmt/format.h>

#include <cstdio>

#include "game/user_data.h"
#include "platform/engine.h"

namespace spindle {

ReplayPlayer::ReplayPlayer(platform::Engine& engine, const GameScene& game, ReplayLog log)
    : engine_(engine), game_(game), watch_(game), log_(std::move(log)) {
  engine_.eventSystem().RecordClicks(true);
}

ReplayPlayer::~ReplayPlayer() {
  engine_.eventSystem().RecordClicks(false);
}

// Null means that the frame has no line: no events, no clicks and the common length. The search
// starts at next_ and relies on rising frame numbers: with lines for 3 and 9, asking for 5 stops
// at 9.
const ReplayLog::Frame* ReplayPlayer::At(int frame) const {
  for (size_t i = next_; i < log_.frames.size() && log_.frames[i].frame <= frame; ++i)
    if (log_.frames[i].frame == frame) return &log_.frames[i];
  return nullptr;
}

// Must be asked before the frame's Pump, which moves frame_ on: with frame_ at 4 the answer is for
// frame 5, and asked after Pump it would be for 6.
double ReplayPlayer::NextFrameSeconds() const {
  // The scene starts the level in its first frame: the frame after it is the level's first.
  const bool turning = GamePlayController::state(engine_) == GamePlayController::State::Turn;
  const int coming = started_ ? frame_ + 1 : turning ? 1 : 0;
  if (coming == 0) return ReplayLog::kFrameSeconds;
  const ReplayLog::Frame* f = At(coming);
  return f ? f->seconds : ReplayLog::kFrameSeconds;
}

void ReplayPlayer::Begin() {
  started_ = true;
  frame_ = 1;
  const ReplayLog::Header& h = log_.header;
  // Put away and taken out again, a chisel would leave and join the physics world anew.
  if (watch_.chisel() != h.chisel) game_.turning->SelectChisel(h.chisel);
  if (game_.spongeWidth) game_.spongeWidth->SetValue(h.spongeWidth);
  game_.evaluation->SeedRandom(static_cast<uint32_t>(h.seed));
  engine_.SetPhysicsPhase(h.phase);
  // Throws away clicks made before the level, which would otherwise be compared with those of
  // frame 1.
  engine_.eventSystem().TakeClicks();
}

// An empty problem means that the replay matched.
void ReplayPlayer::End(std::string problem) {
  finished_ = true;
  problem_ = std::move(problem);
  engine_.application().Quit();
}

void ReplayPlayer::Pump(platform::Input& input) {
  if (finished_) return;
  const LevelWatch::Change change = watch_.Look();
  if (!started_) {
    if (change != LevelWatch::Change::Started) return;
    Begin();
  } else {
    // The frame just over clicked what the recorded one clicked.
    const ReplayLog::Frame* done = At(frame_);
    // Taken every frame, even when none are recorded, so an extra click is caught in its own frame
    // and does not spill into the next. Names and order must both agree.
    const std::vector<std::string> clicked = engine_.eventSystem().TakeClicks();
    const std::vector<std::string> recorded = done ? done->clicks : std::vector<std::string>{};
    if (clicked != recorded)
      return End(fmt::format("at frame {} the game clicked \"{}\", the recording \"{}\"", frame_,
                             fmt::join(clicked, ", "), fmt::join(recorded, ", ")));
    while (next_ < log_.frames.size() && log_.frames[next_].frame <= frame_) ++next_;
    if (change == LevelWatch::Change::Ended) {
      piece_ = PieceHash(game_.lathe.wood->polygon());
      std::printf("piece %s\n", piece_.c_str());
      std::fflush(stdout);
      if (frame_ != log_.endFrame)
        return End(fmt::format("the level ended at frame {}, the recording at frame {}", frame_,
                               log_.endFrame));
      if (piece_ != log_.piece)
        return End(fmt::format("the piece is {}, the recording's {}", piece_, log_.piece));
      return End("");
    }
    // Checked before frame_ moves on: with endFrame 200, the replay fails once frame 200 is over
    // and the level still runs.
    if (frame_ >= log_.endFrame)
      return End(fmt::format("the level did not end at frame {} as recorded", log_.endFrame));
    ++frame_;
  }
  if (const ReplayLog::Frame* f = At(frame_))
    for (const platform::InputEvent& e : f->events) input.Push(e);
}

// The progress and screen size are set before the scene is built, so that it is built on them. The
// log needs two screen entries, which ReplayLog::Read makes sure of.
GameScene BuildReplayScene(platform::Engine& engine, const GameContent& content,
                           const ReplayLog& log, GameSceneOptions options) {
  engine.prefs().SetString(UserData::kPreferenceKey, log.header.progress);
  engine.screen().Resize(log.header.screen[0], log.header.screen[1]);
  options.seed = static_cast<uint32_t>(log.header.seed);
  return BuildGameScene(engine, content, options);
}

}  // namespace spindle
