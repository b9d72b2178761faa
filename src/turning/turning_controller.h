#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "evaluation/pattern_contructor.h"
#include "game/stroke_history.h"
#include "platform/scene/component.h"
#include "turning/chisel.h"
#include "turning/turning_mesh_projection_builder.h"
#include "turning/wood_shape_controller.h"

namespace platform {
class GameObject;
class Material;
class ParticleSystem;
}  // namespace platform

namespace spindle {

// The Turn stage: spins the wood on the lathe, lays out a fresh blank with the level's pattern
// as guides, dresses wood and shavings in the current skin, switches chisels, resets on demand
// or when the wood is cut away, and tidies up when the stage ends.
class TurningController : public platform::Component {
 public:
  static constexpr float kSpinDegreesPerSecond = 1200;

  // Scene data.
  std::vector<platform::Ref<Chisel>> chisels;  // in the order of the chisel buttons
  platform::Ref<WoodShapeController> woodShapeController;
  platform::Ref<platform::ParticleSystem> particlePeel;
  platform::Ref<platform::ParticleSystem> tinyParticlePeel;
  platform::Ref<TurningMeshProjectionBuilder> projectionBuilder;
  platform::Ref<StrokeHistory> history;  // the strokes UNDO takes back
  std::shared_ptr<platform::Material> materialPatternTop;
  platform::Ref<platform::GameObject> gameObjectUI;
  glm::vec3 chiselStartPosition{0, -6.65f, 0};
  // The level's pattern template, written by the level flow before StartLevel.
  platform::Ref<PatternContructor> patternConstructorPrefab;

  void Initialize();
  void StartLevel();
  // Puts the skin of `id` on the wood and its shavings; the id must be in the catalog.
  void SetSkin(const std::string& id);
  void SelectChisel(int index);
  // A fresh blank, and the current chisel back at its start; no stroke left to take back.
  void ResetState();
  // Takes back the last stroke (UNDO, Ctrl+Z).
  void Undo();

  Chisel* currentChisel() const { return currentChisel_.get(); }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(chisels, woodShapeController, particlePeel, tinyParticlePeel, projectionBuilder,
          history, gameObjectUI, patternConstructorPrefab, currentChisel_, patternConstructor_Mid,
          patternConstructor_Top);
  }
  void Update() override;
  void OnDisable() override;

 private:
  PatternContructor* MakeGuide();

  platform::Ref<Chisel> currentChisel_;
  platform::Ref<PatternContructor> patternConstructor_Mid;
  platform::Ref<PatternContructor> patternConstructor_Top;
};

}  // namespace spindle
