#pragma once

#include <string>

#include "platform/services/toaster.h"

namespace platform {

// The short message as it stands on the screen: a text for two seconds of real time, the
// latest replacing the one before. A view in the game draws it.
class ToastScreen final : public Toaster {
 public:
  static constexpr float kShortSeconds = 2;

  void Show(const std::string& text) override;
  void Advance(float realSeconds);

  bool isShowing() const { return remaining_ > 0; }
  const std::string& text() const { return text_; }
  // How long it has been up, for a view's fade.
  float shownSeconds() const { return kShortSeconds - remaining_; }

 private:
  std::string text_;
  float remaining_ = 0;
};

}  // namespace platform
