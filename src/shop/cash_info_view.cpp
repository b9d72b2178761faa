#include "shop/cash_info_view.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/audio_manager.h"
#include "presentation/ui_kit.h"

namespace spindle {
namespace {

constexpr float kFlightSeconds = 0.6f;
constexpr float kStaggerSeconds = 0.07f;
constexpr float kCoinSize = 84;    // canvas units
constexpr float kArcHeight = 260;  // how far the coins' path bows up from the straight line

int64_t StoredMoney(platform::Engine& engine) {
  const UserData* data = UserData::Current(engine);
  return data ? data->money : 0;
}

}  // namespace

void CashInfoView::Show(int64_t money) {
  shown_ = money;
  text_ = "$" + std::to_string(money);
  if (auto* text = gameObject().GetComponent<platform::Text>()) text->text = text_;
}

void CashInfoView::UpdateCash() {
  if (coinsInFlight_ == 0) Show(StoredMoney(engine()));
}

void CashInfoView::CollectFrom(const platform::RectTransform& source) {
  const int64_t gain = StoredMoney(engine()) - shown_;
  auto* counter = gameObject().GetComponent<platform::RectTransform>();
  platform::Canvas* canvas = counter ? counter->canvas() : nullptr;
  if (gain <= 0 || !canvas || coinsInFlight_ > 0) return UpdateCash();

  // Coins are children of the canvas itself, drawn over every panel, placed in canvas units.
  platform::Transform& root = canvas->transform();
  const glm::vec2 from = source.canvasRect().center();
  const glm::vec2 to = counter->canvasRect().center();
  const glm::vec2 side = glm::normalize(glm::vec2(-(to - from).y, (to - from).x));
  const ui::WidgetKit kit(engine().scene());
  const int64_t step = std::max<int64_t>(1, gain / kCoins);
  platform::Ref<CashInfoView> self(this);
  for (int i = 0; i < kCoins; ++i) {
    platform::Image* coin =
        kit.Panel(root, "Coin", {{0, 0}, from, glm::vec2(kCoinSize)}, ui::kGold);
    coin->raycastTarget = false;  // the game goes on under them
    kit.Label(coin->transform(), "Sign", "$", {{0.5f, 0.5f}, {0, 0}, glm::vec2(kCoinSize)}, 58,
              ui::kCream);
    platform::Ref<platform::RectTransform> rect(
        coin->gameObject().GetComponent<platform::RectTransform>());
    // Each coin takes its own bow and a little spread, so they stream rather than stack.
    const float spread = static_cast<float>(i - kCoins / 2) * 18;
    const glm::vec2 bow = side * (kArcHeight * (i % 2 ? 1.0f : 0.6f)) + glm::vec2(spread, 0);
    ++coinsInFlight_;
    engine()
        .tweens()
        .To([] { return 0.0f; },
            [rect, from, to, bow](float t) {
              if (!rect) return;
              // A quadratic curve through the bowed midpoint, shrinking as it nears the counter.
              const glm::vec2 mid = (from + to) * 0.5f + bow;
              const float u = 1 - t;
              rect->anchoredPosition = u * u * from + 2 * u * t * mid + t * t * to;
              rect->transform().SetLocalScale(glm::vec3(1.15f - 0.45f * t));
            },
            1.0f, kFlightSeconds)
        .SetEase(platform::Ease::InOutQuad)
        .SetDelay(kStaggerSeconds * static_cast<float>(i))
        .OnComplete([self, rect, step] {
          if (rect) rect->engine().scene().Destroy(&rect->gameObject());
          if (self) self->Land(step);
        });
  }
}

void CashInfoView::Land(int64_t step) {
  --coinsInFlight_;
  // The last coin brings whatever the record holds by then, so the counter never ends wrong.
  Show(coinsInFlight_ == 0 ? StoredMoney(engine()) : std::min(shown_ + step, StoredMoney(engine())));
  AudioManager::PlaySFX(engine(), SFXId::Button, false);
  platform::Transform& t = transform();
  t.SetLocalScale(glm::vec3(1.25f));
  engine().tweens().Scale(t, 1, 0.18f).SetEase(platform::Ease::OutBack);
}

}  // namespace spindle
