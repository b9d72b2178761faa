#include "presentation/background_color.h"

#include <cassert>

#include "game/user_data.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace spindle {

void BackgroundColor::ChangeColor() {
  assert(!colorCache.empty() && "BackgroundColor needs at least one colour pair");
  const int64_t n = static_cast<int64_t>(colorCache.size());
  // Level 1 takes the pair at index 2 mod n (in 64 bits: the level may be at its limit).
  const int64_t index = ((static_cast<int64_t>(UserData::Current(engine())->level) + 1) % n + n) % n;
  auto* renderer = gameObject().GetComponent<platform::MeshRenderer>();
  assert(renderer && renderer->sharedMaterial && "BackgroundColor needs a mesh renderer");
  renderer->sharedMaterial->SetColor("_LightColor",
                                     colorCache[static_cast<size_t>(index)].lightColor);
  renderer->sharedMaterial->SetColor("_DarkColor",
                                     colorCache[static_cast<size_t>(index)].darkColor);
}

}  // namespace spindle
