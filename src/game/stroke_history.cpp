/*
 * Each stroke is judged late: BeginStroke takes a snapshot into pending_, and Settle moves it to
 * steps_ only when the next BeginStroke or Undo comes, since cuts may still land after EndStroke.
 * Undo pops the newest entry, restores its snapshot and hands back the tool position. Until it is
 * settled, an ended stroke lives only in pending_, so depth and bytes look there as well as in
 * steps_.
 */
#include "game/stroke_history.h"

#include <algorithm>

#include "platform/input/input.h"
#include "sanding/sponge.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

StrokeHistory::Step StrokeHistory::Capture() const {
  Step step;
  if (wood) step.polygon = wood->polygon();
  if (sponge) step.sanded = sponge->Sanded();
  return step;
}

void StrokeHistory::Restore(const Step& step) {
  // Each part is compared first, so a stroke that only sanded doesn't make the wood restore a
  // polygon it already has.
  if (wood && wood->polygon() != step.polygon) wood->Restore(step.polygon);
  if (sponge && sponge->Sanded() != step.sanded) sponge->SetSanded(step.sanded);
}

void StrokeHistory::Settle() {
  if (!pending_ || inStroke_) return;
  if (Capture() != pending_->before) {
    steps_.push_back(std::move(*pending_));
    // Drops the oldest: the 21st stroke pushes out the first.
    if (steps_.size() > kDepth) steps_.pop_front();
  }
  pending_.reset();
}

void StrokeHistory::BeginStroke(glm::vec3 toolAt) {
  // Must come before the new snapshot, which overwrites pending_ and would lose the previous
  // stroke.
  Settle();
  pending_ = Stroke{Capture(), toolAt};
  inStroke_ = true;
}

std::optional<glm::vec3> StrokeHistory::Undo() {
  if (inStroke_) return std::nullopt;
  Settle();
  if (steps_.empty()) return std::nullopt;
  const Stroke last = std::move(steps_.back());
  steps_.pop_back();
  Restore(last.before);
  return last.toolAt;
}

void StrokeHistory::Clear(glm::vec3 toolAt) {
  steps_.clear();
  pending_.reset();
  // A stroke that goes on over a fresh blank can still be taken back to it.
  if (inStroke_) pending_ = Stroke{Capture(), toolAt};
}

size_t StrokeHistory::depth() const {
  const bool ended = pending_ && !inStroke_ && Capture() != pending_->before;
  // With 20 strokes kept and a changed one waiting, the sum is 21, but settling it will drop one,
  // so 20 is the answer.
  return std::min(steps_.size() + (ended ? 1 : 0), kDepth);
}

size_t StrokeHistory::bytes() const {
  auto size = [](const Step& s) {
    return (s.polygon ? s.polygon->size() * sizeof(IntPoint) : 0) + (s.sanded.size() + 7) / 8;
  };
  size_t total = pending_ ? size(pending_->before) : 0;
  for (const Stroke& s : steps_) total += size(s.before);
  return total;
}

bool StrokeHistory::UndoKeyPressed(const platform::Input& input) {
  // A quick chord may go down and up within one frame: Ctrl then counts as pressed, not held.
  return input.GetKeyDown(platform::Key::Z) &&
         (input.GetKey(platform::Key::Control) || input.GetKeyDown(platform::Key::Control));
}

}  // namespace spindle
