#pragma once

namespace spindle {

// A plain-object singleton: made with its argument-less constructor on first use.
template <class T>
class Singleton {
 public:
  static T& Instance() {
    static T instance;
    return instance;
  }
};

}  // namespace spindle
