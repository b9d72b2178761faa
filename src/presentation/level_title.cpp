/*
 * Writes the level number into the Text on the same object, and does nothing when there is none.
 */
#include "presentation/level_title.h"

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace spindle {

void LevelTitle::Show(int level) {
  if (auto* text = gameObject().GetComponent<platform::Text>())
    text->text = "Level " + std::to_string(level);
}

}  // namespace spindle
