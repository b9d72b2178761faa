#pragma once

#include <string>

namespace spindle {

// The system's short toast, through the platform.
class ToastMessage {
 public:
  static void Show(const std::string& msg);
};

}  // namespace spindle
