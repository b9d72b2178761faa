#pragma once

#include <string>

#include "game/singleton_component.h"

namespace spindle {

// The money display: the player's cash, in the text on its object when there is one.
class CashInfoView : public SingletonComponent<CashInfoView> {
 public:
  // Shows the player's current money.
  void UpdateCash();

  const std::string& shownText() const { return text_; }

 private:
  std::string text_;
};

}  // namespace spindle
