/*
 * Plays the stages of a level as state objects that act on the scene through references, which
 * must be set before Enter because most are followed without a test. Enter prepares the stage,
 * Update turns the piece and Exit ends the stage. Colour painting and evaluating first wait for an
 * animation in a routine run by the driver, and keep its handle so that Exit can stop it.
 * Evaluating then pays a pass into the LevelManager's record.
 */
#include "game/play_states.h"

#include <cmath>

#include "evaluation/accuracy_evaluator.h"
#include "evaluation/pattern_shape.h"
#include "game/gui_event_dispatcher.h"
#include "game/level_manager.h"
#include "game/play_system.h"
#include "game/saturating.h"
#include "platform/engine.h"
#include "platform/render/mesh_filter.h"
#include "presentation/animation_controller_proxy.h"
#include "services/firebase_controller.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

namespace {
void Notify(platform::Engine& engine, GUIEventID id, GUIEventParam param = {}) {
  GUIEventDispatcher::Instance(engine).NotifyEvent(id, param);
}
// Scales by the frame time, so the speed does not depend on the frame rate: 1200 degrees a second
// over a 0.02 s frame is 24 degrees.
void Spin(platform::Transform& transform, float degreesPerSecond) {
  const float dt = transform.gameObject().scene().engine().time().deltaTime();
  transform.Rotate({1, 0, 0}, degreesPerSecond * dt);
}
}  // namespace

// --- Turning ---

void TurningState::Enter() {
  targetProjGo->SetActive(true);
  patternProjGo_1->SetActive(true);
  patternProjGo_2->SetActive(true);
  // Square to the silhouette again: the last results turned it with the piece.
  patternProjGo_2->transform().SetPosition(targetProjGo->transform().position());
  patternProjGo_2->transform().SetRotation(targetProjGo->transform().rotation());
  patternProjGo_2->transform().SetLocalScale(targetProjGo->transform().localScale());
  // Both projections share one mesh; without a current pattern they keep the mesh they had.
  if (PatternShape* pattern = PatternShape::Current(system->engine()).get()) {
    std::shared_ptr<platform::Mesh> mesh = PatternShape::BuildMeshFromShape(*pattern);
    for (auto* projection : {patternProjGo_1.get(), patternProjGo_2.get()})
      if (auto* filter = projection->GetComponent<platform::MeshFilter>())
        filter->sharedMesh = mesh;
  }
  Notify(system->engine(), GUIEventID::EnterTurning);
}

void TurningState::Exit() {
  if (chiselGo) targetGo->scene().Destroy(chiselGo.get());
  chiselGo = nullptr;
  targetProjGo->SetActive(false);
  patternProjGo_1->SetActive(false);
  patternProjGo_2->SetActive(false);
  Notify(system->engine(), GUIEventID::ExitTurning);
  FirebaseController::Instance(system->engine())->LogEventStageComplete("turning");
}

void TurningState::Update() {
  Spin(*targetTransform, 1200);
}

void TurningState::Reset() {
  targetGo->GetComponent<WoodShapeController>()->InitOrResetState();
}

void TurningState::ReplaceChisel(const platform::GameObject& chiselTemplate) {
  // Templates are told apart by name alone, so another template with the same name changes
  // nothing.
  if (chiselGo && chiselGo->name == chiselTemplate.name) return;
  // Read before the old chisel is destroyed, so the new one appears in the same place.
  const glm::vec3 where =
      chiselGo ? chiselGo->transform().position() : chiselSpawnTransform->position();
  platform::Scene& scene = targetGo->scene();
  if (chiselGo) scene.Destroy(chiselGo.get());
  platform::GameObject* chisel = scene.Instantiate(chiselTemplate);
  chisel->name = chiselTemplate.name;  // how the next replacement knows it
  chisel->transform().SetPosition(where);
  chisel->transform().SetRotation(glm::quat(1, 0, 0, 0));
  chiselGo = chisel;
}

// --- Colour painting ---

void ColorPaintingState::Enter() {
  // Stays off until Arrive has seen the turning animation through.
  painter->SetEnabled(false);
  arrival_ = system->StartRoutine(Arrive());
}

platform::Routine ColorPaintingState::Arrive() {
  auto* proxy = target->gameObject().GetComponent<AnimationControllerProxy>();
  float length = 0;
  proxy->SetEnabled(true);
  proxy->Play("TurningToPainting", length);
  // Play gives the length, and a quarter second is added: a 1 s animation keeps the painter off
  // for 1.25 s.
  co_await platform::WaitForSeconds{length + 0.25f};
  proxy->SetEnabled(false);
  painter->SetEnabled(true);
  // Cleared before listeners are told, so an Exit that one of them causes does not try to stop the
  // routine it is running in.
  arrival_ = {};
  Notify(system->engine(), GUIEventID::EnterColorPainting);
}

void ColorPaintingState::Exit() {
  // Left before the piece arrived: the routine would otherwise outlive this state.
  if (arrival_) system->StopRoutine(arrival_);
  Notify(system->engine(), GUIEventID::ExitColorPainting);
  FirebaseController::Instance(system->engine())->LogEventStageComplete("color_painting");
}

void ColorPaintingState::Update() {
  Spin(*targetTransform, 80);
}

void ColorPaintingState::Reset() {
  target->ResetState();
}

// --- Decal painting ---

void DecalPaintingState::Enter() {
  painter->SetEnabled(true);
  painter->SetColor({1, 1, 1, 1});
  Notify(system->engine(), GUIEventID::EnterDecalPainting);
}

void DecalPaintingState::Exit() {
  if (colorTexture && colorTexture->IsCreated()) colorTexture->Release();
  painter->gameObject().SetActive(false);
  Notify(system->engine(), GUIEventID::ExitDecalPainting);
  FirebaseController::Instance(system->engine())->LogEventStageComplete("decal_painting");
}

void DecalPaintingState::Update() {
  Spin(*targetTransform, 80);
}

// --- Evaluating ---

int32_t EvaluatingState::Reward(float accuracy) {
  // In the default rounding mode halves go to the even side: 0.625 gives 312.5 and pays 312, while
  // 0.875 gives 437.5 and pays 438.
  return static_cast<int32_t>(std::nearbyint(accuracy * kRewardPerAccuracy));
}

void EvaluatingState::Enter() {
  scoring_ = system->StartRoutine(Score());
}

platform::Routine EvaluatingState::Score() {
  auto* proxy = target->GetComponent<AnimationControllerProxy>();
  float length = 0;
  proxy->SetEnabled(true);
  proxy->Play("PaintingToEvaluating", length);
  co_await platform::WaitForSeconds{length};
  proxy->SetEnabled(false);
  // Measured once the animation is over and announced at once; the verdict follows 1.5 s later,
  // with the pattern on show meanwhile.
  const float accuracy =
      AccuracyEvaluator::CalculateAccuracy(target->GetComponent<WoodShapeController>());
  Notify(system->engine(), GUIEventID::StartEvaluating, accuracy);
  platform::Transform& piece = target->transform();
  platform::Transform& projection = patternProjectionGo->transform();
  patternProjectionGo->SetActive(true);
  const glm::vec3 at = piece.localPosition();
  // The pattern takes the piece's pose with x mirrored: a piece at local x 2 puts it at -2.
  projection.SetLocalPosition({-at.x, at.y, at.z});
  projection.SetLocalRotation(piece.localRotation());
  projection.SetLocalScale(piece.localScale());
  co_await platform::WaitForSeconds{1.5f};
  // Judge's listeners may change the state, and Exit must then find no routine to stop.
  scoring_ = {};
  Judge(accuracy);
}

void EvaluatingState::Judge(float accuracy) {
  rotateTarget_ = true;
  // An accuracy of exactly 0.2 fails. A fail leaves the record as it was, so the stored level
  // stays the same.
  if (!Passes(accuracy)) {
    playerPassed_ = false;
    Notify(system->engine(), GUIEventID::LetTryAgain);
    return;
  }
  playerPassed_ = true;
  PlayerData& progress = LevelManager::Instance(system->engine())->playerData();
  // Level 3 passed with accuracy 0.5 becomes level 4 and adds 250 to the money.
  progress.levelIndex = SaturatingAdd(progress.levelIndex, 1);
  progress.moneyScore = SaturatingAdd(progress.moneyScore, Reward(accuracy));
  // Written before listeners hear of the pass; a failed write is logged by Save and the level
  // still goes on.
  progress.Save();
  Notify(system->engine(), GUIEventID::UpdateMoney, progress.moneyScore);
  Notify(system->engine(), GUIEventID::CanRestartOrGoNext);
}

void EvaluatingState::Exit() {
  if (scoring_) system->StopRoutine(scoring_);
}

void EvaluatingState::Update() {
  // The piece is not spun until Judge sets the flag, so it keeps the pose the pattern copied.
  if (rotateTarget_) Spin(target->transform(), 40);
}

}  // namespace spindle
