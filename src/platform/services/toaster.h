#pragma once

#include <string>

namespace platform {

// The system's short message at the bottom of the screen.
class Toaster {
 public:
  virtual ~Toaster() = default;
  virtual void Show(const std::string& text) = 0;
};

}  // namespace platform
