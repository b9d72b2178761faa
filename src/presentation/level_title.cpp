#include "presentation/level_title.h"

#include "game/user_data.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace spindle {

void LevelTitle::LateUpdate() {
  if (!UserData::current || UserData::current->level == shown_) return;
  shown_ = UserData::current->level;
  if (auto* text = gameObject().GetComponent<platform::Text>())
    text->text = "Level " + std::to_string(shown_);
}

}  // namespace spindle
