/*
 * Turns queued events into one frame's touches and key states, and lets a script supply those
 * events. BeginFrame drops finished fingers, takes events until one has to wait for the next
 * frame, then builds the touches from what the fingers have become. ScriptedInput stores one list
 * of events per frame, and Pump pushes the oldest list into the queue, so it must run before
 * BeginFrame for the events to count in that frame.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace platform {

void Input::BeginFrame() {
  // Fingers that ended last frame are gone now.
  std::erase_if(fingers_, [](const Finger& f) { return f.up || f.canceled; });
  // The baseline is set before any event is taken, so several moves in one frame add up: a finger
  // going from 10 to 14 to 20 reports a delta of 10.
  for (Finger& f : fingers_) {
    f.reported = f.position;
    f.began = false;
  }
  pressed_.clear();
  released_.clear();

  auto find = [this](int id) {
    return std::find_if(fingers_.begin(), fingers_.end(),
                        [id](const Finger& f) { return f.id == id && !f.up && !f.canceled; });
  };
  // A finger that begins and ends in one frame: Began is seen this frame and the end on the
  // next one, so that a quick tap never skips Began.
  auto beganThisFrame = [&](int id) {
    auto it = find(id);
    return it != fingers_.end() && it->began;
  };
  // Once one event is put back, everything behind it waits too, keys included, so events are never
  // applied out of order.
  bool deferRest = false;
  taken_.clear();
  while (!queued_.empty() && !deferRest) {
    // Copied, because pop_front destroys the queue's own element.
    const InputEvent e = queued_.front();
    queued_.pop_front();
    taken_.push_back(e);
    switch (e.kind) {
      case InputEvent::Kind::FingerDown:
        // A second press of a finger that is still down adds no finger and only moves the pointer.
        if (find(e.fingerId) == fingers_.end()) {
          // A finger that ends and begins in one frame: the end is seen this frame, the new
          // touch on the next one.
          if (std::any_of(fingers_.begin(), fingers_.end(),
                          [&](const Finger& f) { return f.id == e.fingerId; })) {
            // Put back at the front to be first next frame, and removed from taken_ so that it is
            // listed only in the frame that applies it.
            queued_.push_front(e);
          taken_.pop_back();
            deferRest = true;
            break;
          }
          fingers_.push_back({e.fingerId, e.position, e.position});
        }
        pointer_ = e.position;
        break;
      case InputEvent::Kind::FingerMove:
        if (auto it = find(e.fingerId); it != fingers_.end()) it->position = e.position;
        pointer_ = e.position;
        break;
      case InputEvent::Kind::FingerUp:
        if (beganThisFrame(e.fingerId)) {
          queued_.push_front(e);
          taken_.pop_back();
          deferRest = true;
          break;
        }
        // A release for an unknown finger changes only the pointer.
        if (auto it = find(e.fingerId); it != fingers_.end()) {
          it->position = e.position;
          it->up = true;
        }
        pointer_ = e.position;
        break;
      case InputEvent::Kind::FingerCancel:
        if (beganThisFrame(e.fingerId)) {
          queued_.push_front(e);
          taken_.pop_back();
          deferRest = true;
          break;
        }
        if (auto it = find(e.fingerId); it != fingers_.end()) it->canceled = true;
        break;
      case InputEvent::Kind::PointerMove:
        pointer_ = e.position;
        break;
      case InputEvent::Kind::KeyDown:
        // Only a key that was not yet held counts as pressed, so repeated KeyDown events do not
        // press it again. A key that goes down and up in one frame ends in both pressed_ and
        // released_ but not in held_: GetKeyDown sees it, GetKey does not.
        if (held_.insert(e.key).second) pressed_.insert(e.key);
        break;
      case InputEvent::Kind::KeyUp:
        if (held_.erase(e.key) > 0) released_.insert(e.key);
        break;
    }
  }
  touches_.clear();
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.deltaPosition = f.began ? glm::vec2(0.0f) : f.position - f.reported;
    if (f.canceled) {
      t.phase = TouchPhase::Canceled;
    } else if (f.up) {
      t.phase = TouchPhase::Ended;
    } else if (f.began) {
      t.phase = TouchPhase::Began;
    } else {
      // Only the net movement counts: a finger that moves and returns to the same spot within a
      // frame is Stationary.
      t.phase = t.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
}

void ScriptedInput::Step(std::vector<InputEvent> events) {
  frames_.push_back(std::move(events));
}

glm::vec2& ScriptedInput::Last(int finger) {
  for (auto& [id, position] : lastPositions_)
    if (id == finger) return position;
  // A finger the script has not placed yet starts at (0, 0), so a Drag or Release without a Press
  // works from there. The returned reference lasts only until another finger is added, as the
  // vector may then move.
  lastPositions_.emplace_back(finger, glm::vec2(0.0f));
  return lastPositions_.back().second;
}

ScriptedInput& ScriptedInput::Press(int finger, glm::vec2 position) {
  Step({{InputEvent::Kind::FingerDown, finger, position}});
  Last(finger) = position;
  return *this;
}

ScriptedInput& ScriptedInput::MoveTo(int finger, glm::vec2 position) {
  Step({{InputEvent::Kind::FingerMove, finger, position}});
  Last(finger) = position;
  return *this;
}

ScriptedInput& ScriptedInput::Release(int finger) {
  Step({{InputEvent::Kind::FingerUp, finger, Last(finger)}});
  return *this;
}

ScriptedInput& ScriptedInput::Drag(int finger, glm::vec2 to, int frames) {
  // A copy, since each MoveTo below overwrites the finger's last position; a reference would shift
  // the start of the line at every step.
  const glm::vec2 from = Last(finger);
  // At least one frame avoids dividing by zero and still reaches the target. From x = 0 to 30 over
  // 3 frames, the steps are 10, 20 and 30.
  frames = std::max(frames, 1);
  for (int i = 1; i <= frames; ++i)
    MoveTo(finger, from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
  return *this;
}

ScriptedInput& ScriptedInput::Tap(int finger, glm::vec2 position) {
  return Press(finger, position).Release(finger);
}

ScriptedInput& ScriptedInput::KeyPress(Key key) {
  Step({{InputEvent::Kind::KeyDown, 0, {}, key}});
  Step({{InputEvent::Kind::KeyUp, 0, {}, key}});
  return *this;
}

ScriptedInput& ScriptedInput::KeyChord(Key held, Key key) {
  Step({{InputEvent::Kind::KeyDown, 0, {}, held},
        {InputEvent::Kind::KeyDown, 0, {}, key},
        {InputEvent::Kind::KeyUp, 0, {}, key},
        {InputEvent::Kind::KeyUp, 0, {}, held}});
  return *this;
}

ScriptedInput& ScriptedInput::Wait(int frames) {
  for (int i = 0; i < frames; ++i) Step({});
  return *this;
}

void ScriptedInput::Pump(Input& input) {
  // A script that has run out pushes nothing, while a step made by Wait is removed like any other
  // and so uses up its frame.
  if (frames_.empty()) return;
  for (const InputEvent& e : frames_.front()) input.Push(e);
  frames_.pop_front();
}

}  // namespace platform
