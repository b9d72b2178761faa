#pragma once

#include <string>

namespace platform {
class Engine;
}

namespace spindle {

// The system's short toast, through `engine`'s platform services.
class ToastMessage {
 public:
  static void Show(platform::Engine& engine, const std::string& msg);
};

}  // namespace spindle
