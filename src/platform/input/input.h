#pragma once

#include <deque>
#include <glm/vec2.hpp>
#include <set>
#include <vector>

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Positions are in pixels from the bottom-left corner.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// Keys the game and the developer tools use; letters and digits are their lower-case ASCII.
enum class Key : int {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Enter = 13,
  Escape = 27,
  Space = ' ',
  Num0 = '0',
  A = 'a',
  Z = 'z',
  Left = 256,
  Right,
  Up,
  Down,
  F1,
  F12 = F1 + 11,
  Control,  // either Ctrl key
};

// What the window or a script reports: finger presses, moves and releases, and keys.
struct InputEvent {
  enum class Kind { FingerDown, FingerMove, FingerUp, FingerCancel, PointerMove, KeyDown, KeyUp };
  Kind kind;
  int fingerId = 0;
  glm::vec2 position{0.0f};
  Key key = Key::Unknown;
};

// The input of the current frame, built from the events that arrived since the last one.
// A finger pressed and released within one frame is seen as Began, then Ended next frame.
class Input {
 public:
  // Events arrive at any time; they take effect at the start of the next frame.
  void Push(const InputEvent& event) { queued_.push_back(event); }
  void BeginFrame();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // The last known pointer position (mouse, or the latest finger).
  glm::vec2 pointerPosition() const { return pointer_; }

  // The events this frame was built from, in order (those left for the next frame are not
  // among them): pushed again at the same frame, they give the same input.
  const std::vector<InputEvent>& taken() const { return taken_; }

  bool GetKey(Key key) const { return held_.count(key) > 0; }
  bool GetKeyDown(Key key) const { return pressed_.count(key) > 0; }
  bool GetKeyUp(Key key) const { return released_.count(key) > 0; }

 private:
  struct Finger {
    int id;
    glm::vec2 position;
    glm::vec2 reported;  // position reported at the previous frame
    bool began = true;
    bool up = false;
    bool canceled = false;
  };

  std::deque<InputEvent> queued_;
  std::vector<InputEvent> taken_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  glm::vec2 pointer_{0.0f};
  std::set<Key> held_, pressed_, released_;
};

// Feeds the input from somewhere outside: the window's event queue, or a script.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at the start of every frame, before the input builds the frame's touches.
  virtual void Pump(Input& input) = 0;
};

// A script of input, frame by frame: tests and the autoplay player queue presses, drags and
// releases; each call below fills the next frame (or frames), and each frame takes one step.
class ScriptedInput : public InputSource {
 public:
  ScriptedInput& Press(int finger, glm::vec2 position);
  ScriptedInput& MoveTo(int finger, glm::vec2 position);
  ScriptedInput& Release(int finger);
  // Moves `finger` in a straight line to `to` over `frames` frames.
  ScriptedInput& Drag(int finger, glm::vec2 to, int frames);
  ScriptedInput& Tap(int finger, glm::vec2 position);
  ScriptedInput& KeyPress(Key key);  // down this frame, up the next
  // `key` pressed with `held` down (Ctrl+Z) as a quick chord arrives: all within one frame.
  ScriptedInput& KeyChord(Key held, Key key);
  // Lets `frames` frames pass with no new event.
  ScriptedInput& Wait(int frames);

  bool finished() const { return frames_.empty(); }
  size_t pendingFrames() const { return frames_.size(); }
  void Pump(Input& input) override;

 private:
  void Step(std::vector<InputEvent> events);
  glm::vec2& Last(int finger);  // where the script last put `finger`

  std::deque<std::vector<InputEvent>> frames_;
  std::vector<std::pair<int, glm::vec2>> lastPositions_;
};

}  // namespace platform
