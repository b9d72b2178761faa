#pragma once

#include <functional>
#include <vector>

namespace spindle {

// A callback without arguments or result. An action field holds one action or none, and
// assigning replaces it.
using Action = std::function<void()>;

// An action list runs each of its actions in the order they were added.
class ActionList {
 public:
  ActionList& operator+=(Action action) {
    actions_.push_back(std::move(action));
    return *this;
  }
  void Invoke() const {
    const auto actions = actions_;  // an action may add to the list
    for (const Action& a : actions)
      if (a) a();
  }
  size_t size() const { return actions_.size(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace spindle
