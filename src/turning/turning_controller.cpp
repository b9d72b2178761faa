/*
 * Runs a turning level from set-up to teardown. StartLevel puts the wood, chisels and undo history
 * into their starting state and creates two guide patterns; OnDisable destroys those guides and
 * hides the level's objects, so it has to come between one StartLevel and the next. In between,
 * Update spins the wood each frame and passes the undo key on to the history. The chisel in hand
 * is shared state: selecting, resetting and undoing all move it, keeping its position in step with
 * the wood.
 */
#include "turning/turning_controller.h"

#include <glm/gtc/quaternion.hpp>

#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "presentation/avoid_safe_area.h"
#include "shop/assets_data_cache.h"

namespace spindle {

void TurningController::Initialize() {
  platform::Transform& t = projectionBuilder->transform();
  glm::vec3 p = t.localPosition();
  // The shift is added to the present position, so a second call would lower the silhouette again.
  // A ratio of 0.05 moves it down by 0.6 units.
  p.y += AvoidSafeArea::GetUnsafeAreaRatio(engine()) * -12;
  t.SetLocalPosition(p);
}

PatternContructor* TurningController::MakeGuide() {
  PatternContructor* guide = engine().scene().Instantiate(*patternConstructorPrefab);
  guide->gameObject().SetActive(true);
  // The guides must not be touchable.
  if (guide->edgeCollider2D) guide->edgeCollider2D->gameObject().SetActive(false);
  return guide;
}

void TurningController::StartLevel() {
  SetSkin(UserData::Current(engine())->currentSkinId);
  if (gameObjectUI) gameObjectUI->SetActive(true);
  platform::Transform& wood = woodShapeController->transform();
  wood.SetLocalPosition(glm::vec3(0.0f));
  wood.SetLocalRotation(glm::quat(1, 0, 0, 0));
  wood.SetLocalScale(glm::vec3(1));  // the results shrink it to fit over their card
  for (const auto& chisel : chisels) {
    // All chisels go to the start, not just the one in hand, so a first selection also begins
    // there.
    chisel->transform().SetLocalPosition(chiselStartPosition);
    chisel->particlePeel = particlePeel;
  }
  if (currentChisel_) currentChisel_->gameObject().SetActive(true);
  projectionBuilder->gameObject().SetActive(true);

  patternConstructor_Mid = MakeGuide();
  PatternContructor* top = MakeGuide();
  patternConstructor_Top = top;
  platform::Transform& topTransform = top->transform();
  // Over the silhouette, lying the way it lies.
  const platform::Transform& projection = projectionBuilder->transform();
  topTransform.SetLocalRotation(projection.localRotation());
  topTransform.SetLocalScale(projection.localScale());
  for (const auto& renderer : {top->rendererBot, top->rendererTop}) {
    if (!renderer) continue;
    renderer->sharedMaterial = materialPatternTop;
    renderer->sortingOrder = 5;
  }
  // The position is read once, so Initialize's shift must already be applied or the guide would
  // sit off the silhouette. The depth is set here rather than copied.
  topTransform.SetLocalPosition(
      {projection.localPosition().x, projection.localPosition().y, -0.01f});

  woodShapeController->InitOrResetState();
  if (history) history->Clear(chiselStartPosition);
  // The wood keeps this callback, so it captures a Ref it can test instead of a bare pointer, and
  // does nothing once that Ref is empty.
  platform::Ref<TurningController> self(this);
  woodShapeController->ClearEvent = [self] {
    if (self) self->ResetState();
  };
}

// An unknown id returns before any material is assigned, so the wood and its peel particles keep
// matching materials.
void TurningController::SetSkin(const std::string& id) {
  const AssetsDataCache* catalog = AssetsDataCache::Instance(engine());
  const TurningSkin* skin = catalog->GetTurningSkin(id);
  if (!skin) {
    // The loaded record is repaired against the catalog; a caller may still name a stray id.
    platform::Log::Warning("no wood skin \"{}\"; the wood keeps the skin it has", id);
    return;
  }
  woodShapeController->gameObject().GetComponent<platform::MeshRenderer>()->sharedMaterial =
      skin->targetMaterial;
  if (tinyParticlePeel) tinyParticlePeel->material = skin->peelMaterial;
  if (particlePeel)
    for (platform::ParticleSystem* p :
         particlePeel->gameObject().GetComponentsInChildren<platform::ParticleSystem>(true))
      p->material = skin->peelMaterial;
}

// An index outside the list is ignored. Choosing the chisel already in hand hides it and shows it
// again in the same place.
void TurningController::SelectChisel(int index) {
  if (index < 0 || index >= static_cast<int>(chisels.size())) return;
  Chisel* next = chisels[static_cast<size_t>(index)].get();
  if (currentChisel_) {
    currentChisel_->gameObject().SetActive(false);
    // The new chisel takes over the old one's place, so switching tools does not make the tool
    // jump.
    next->transform().SetLocalPosition(currentChisel_->transform().localPosition());
  }
  next->gameObject().SetActive(true);
  currentChisel_ = next;
  if (particlePeel) {
    // One particle object serves all chisels and moves to whichever is selected; the offset is set
    // after the reparenting because it is relative to the new parent.
    particlePeel->transform().SetParent(&next->transform(), true);
    particlePeel->transform().SetLocalPosition({0, 2.4f, 0.75f});
  }
}

void TurningController::ResetState() {
  woodShapeController->InitOrResetState();
  if (history) history->Clear(chiselStartPosition);
  // Moving the chisel in hand is enough, since SelectChisel hands its position to the next one.
  if (currentChisel_) currentChisel_->transform().SetLocalPosition(chiselStartPosition);
}

void TurningController::Undo() {
  if (!history) return;
  // The chisel in hand goes back with the wood: left where the stroke ended, it would stand
  // inside the wood brought back, and its next small move would cut deep.
  const std::optional<glm::vec3> toolAt = history->Undo();
  if (toolAt && currentChisel_) currentChisel_->transform().SetLocalPosition(*toolAt);
}

void TurningController::Update() {
  if (StrokeHistory::UndoKeyPressed(engine().input())) Undo();
  platform::Transform& wood = woodShapeController->transform();
  const float degrees = engine().time().deltaTime() * kSpinDegreesPerSecond;
  // The angle grows with the frame's elapsed time, so the speed does not depend on the frame rate.
  // With the new turn on the left, it is made about the parent's x axis.
  wood.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1, 0, 0)) *
                        wood.localRotation());
}

// The chisel in hand is hidden but stays selected, so the next StartLevel shows it again.
void TurningController::OnDisable() {
  platform::Scene& scene = engine().scene();
  if (patternConstructor_Mid) scene.Destroy(&patternConstructor_Mid->gameObject());
  if (patternConstructor_Top) scene.Destroy(&patternConstructor_Top->gameObject());
  if (currentChisel_) currentChisel_->gameObject().SetActive(false);
  if (projectionBuilder) projectionBuilder->gameObject().SetActive(false);
  if (gameObjectUI) gameObjectUI->SetActive(false);
}

}  // namespace spindle
