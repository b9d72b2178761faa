#pragma once

#include <cstdint>
#include <string>

#include "game/singleton_component.h"

namespace platform {
class RectTransform;
}

namespace spindle {

// The money display: the player's cash, in the text on its object when there is one.
class CashInfoView : public SingletonComponent<CashInfoView> {
 public:
  // Shows the player's current money; while coins are flying in, they bring it when they land.
  void UpdateCash();
  // Credited money arrives as coins flying from `source` into the counter, which counts up as
  // they land and ends on the stored money.
  void CollectFrom(const platform::RectTransform& source);

  const std::string& shownText() const { return text_; }
  int coinsInFlight() const { return coinsInFlight_; }

 private:
  static constexpr int kCoins = 8;

  void Show(int64_t money);
  void Land(int64_t step);

  std::string text_;
  int64_t shown_ = 0;
  int coinsInFlight_ = 0;
};

}  // namespace spindle
