/*
 * Asks the engine's render backend for its type name once, at the start, and writes it into the
 * neighbouring Text; without a backend the label reads "Null".
 */
#include "presentation/text_show_graphic_platform.h"

#include "platform/engine.h"
#include "platform/render/graphics.h"
#include "platform/render/render_backend.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace spindle {

void TextShowGraphicPlatform::Start() {
  auto* text = gameObject().GetComponent<platform::Text>();
  if (!text) return;
  const platform::RenderBackend* backend = engine().graphics().backend();
  text->text = backend ? backend->deviceTypeName() : "Null";
}

}  // namespace spindle
