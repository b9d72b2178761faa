#pragma once

#include <cstdint>

#include "platform/scene/component.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"

namespace spindle {

// The Paint stage: colour strokes first, then decal stamps.
class PaintingController : public platform::Component {
 public:
  // The stage's controls, shown while the stage runs.
  platform::Ref<platform::GameObject> gameObjectUI;
  // The wood piece's renderer: the object that is painted, stood upright and spun.
  platform::Ref<platform::MeshRenderer> subjectRenderer;

  enum class PaintingMode : int32_t { Color = 0, Decal = 1 };

  PaintingMode paintingMode = PaintingMode::Color;

  void Initialize();
  // Wipes all paint.
  void Clear();
  // Enters the colour phase.
  void StartLevel();
  // Enters the decal phase.
  void ToDecalMode();
  // Undoes the current paint phase.
  void ResetState();

 protected:
  void OnDisable() override;
};

}  // namespace spindle
