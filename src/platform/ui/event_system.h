#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class Input;

// Something on screen that can catch a pointer: the widget canvases register one each.
class Raycaster {
 public:
  virtual ~Raycaster() = default;
  // True when a widget that takes pointer input lies under `screenPosition` (pixels from the
  // bottom-left).
  virtual bool HitsWidget(glm::vec2 screenPosition) const = 0;
};

// The user-interface event system: answers whether a finger is over a widget.
class EventSystem {
 public:
  explicit EventSystem(const Input& input) : input_(input) {}

  void AddRaycaster(const Raycaster* r) { raycasters_.push_back(r); }
  void RemoveRaycaster(const Raycaster* r) { std::erase(raycasters_, r); }
  // True when finger `fingerId` is down this frame over a widget.
  bool IsPointerOverWidget(int fingerId) const;

  // While recording, the names of the buttons a finger clicked, in order, until taken.
  void RecordClicks(bool on) {
    recordClicks_ = on;
    clicks_.clear();
  }
  void NoteClick(const std::string& widget) {
    if (recordClicks_) clicks_.push_back(widget);
  }
  std::vector<std::string> TakeClicks() { return std::exchange(clicks_, {}); }

 private:
  const Input& input_;
  std::vector<const Raycaster*> raycasters_;
  bool recordClicks_ = false;
  std::vector<std::string> clicks_;
};

}  // namespace platform
