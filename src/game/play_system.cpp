/*
 * Moves the game from stage to stage. CreateOrChangeToNextState picks the successor from the type
 * of the current state, fills in its references and passes it to SetState, which runs the old Exit
 * before the new Enter. With no state, or after the results, StartLevel loads the level and
 * restores the piece first. Each engine registers one driver, which Instance finds or creates and
 * OnDestroy unregisters.
 */
#include "game/play_system.h"

#include "game/gui_event_dispatcher.h"
#include "game/level_manager.h"
#include "game/play_states.h"
#include "painting/painter.h"
#include "painting/painting_controller.h"
#include "platform/engine.h"
#include "turning/wood_shape_controller.h"

namespace spindle {

PlaySystem* PlaySystem::Instance(platform::Engine& engine) {
  platform::Ref<PlaySystem>& instance = engine.Extension<platform::Ref<PlaySystem>>();
  // A registered driver already marked for destruction counts as gone, so another can take its
  // place.
  if (PlaySystem* live = instance.get(); live && !live->destroyRequested()) return live;
  platform::Scene& scene = engine.scene();
  if (PlaySystem* found = scene.FindObjectOfType<PlaySystem>()) {
    instance = found;
  } else {
    instance = scene.CreateObject("PlaySystem")->AddComponent<PlaySystem>();
  }
  return instance.get();
}

void PlaySystem::Awake() {
  platform::Ref<PlaySystem>& instance = engine().Extension<platform::Ref<PlaySystem>>();
  if (PlaySystem* live = instance.get(); live && live != this && !live->destroyRequested()) {
    // Returns without registering, so the earlier driver stays the registered one.
    engine().scene().Destroy(&gameObject());
    return;
  }
  instance = this;
}

void PlaySystem::Start() {
  // A duplicate is on its way out at the end of this frame: it plays nothing.
  if (engine().Extension<platform::Ref<PlaySystem>>().get() == this) CreateOrChangeToNextState();
}

void PlaySystem::OnDestroy() {
  // Exit is not called: its notifications would reach a user interface being torn down too.
  currentState.reset();
  platform::Ref<PlaySystem>& instance = engine().Extension<platform::Ref<PlaySystem>>();
  // A duplicate being destroyed must not clear the registration of the live driver.
  if (instance.get() == this) instance = nullptr;
}

void PlaySystem::Update() {
  if (currentState) currentState->Update();
}

// The new state's references must be set before this call, because Enter uses them. During Enter,
// GetState already returns the new state. A null state leaves the driver idle.
void PlaySystem::SetState(std::unique_ptr<PlayState> state) {
  if (currentState) currentState->Exit();
  currentState = std::move(state);
  if (currentState) currentState->Enter();
}

void PlaySystem::CreateOrChangeToNextState() {
  PlayState* now = currentState.get();
  if (!now) {
    StartLevel();
  } else if (dynamic_cast<TurningState*>(now)) {
    auto next = std::make_unique<ColorPaintingState>(this);
    next->target = targetGo->GetComponent<PaintingController>();
    next->painter = painterGo->GetComponent<Painter>();
    next->targetTransform = &next->target->transform();
    SetState(std::move(next));
  } else if (dynamic_cast<ColorPaintingState*>(now)) {
    auto next = std::make_unique<DecalPaintingState>(this);
    next->target = targetGo->GetComponent<PaintingController>();
    next->painter = painterGo->GetComponent<Painter>();
    next->targetTransform = &next->target->transform();
    SetState(std::move(next));
  } else if (dynamic_cast<DecalPaintingState*>(now)) {
    auto next = std::make_unique<EvaluatingState>(this);
    next->target = targetGo;
    // The projection that turning hid on its exit; the evaluation shows it again beside the piece.
    next->patternProjectionGo = patternProjGo_2;
    SetState(std::move(next));
  } else {
    currentState->Exit();
    // Cleared before StartLevel, whose SetState would otherwise call Exit a second time.
    currentState.reset();
    StartLevel();
  }
}

void PlaySystem::StartLevel() {
  LevelManager* levels = LevelManager::Instance(engine());
  // Comes first, since the money shown below is read from the progress held by the level manager.
  levels->Load(true);
  GUIEventDispatcher& bus = GUIEventDispatcher::Instance(engine());
  bus.NotifyEvent(GUIEventID::StartLevel);
  platform::Transform& wood = targetGo->transform();
  wood.SetPosition(startValueCache->targetSpawnTransform->position());
  wood.SetRotation(startValueCache->targetSpawnTransform->rotation());
  targetGo->GetComponent<WoodShapeController>()->InitOrResetState();
  targetGo->GetComponent<PaintingController>()->ResetState();
  targetGo->SetActive(true);
  // Decal painting may have put a decal in the painter, so each level starts from the cached
  // texture.
  painterGo->GetComponent<Painter>()->SetTexture(startValueCache->painterTexture);
  bus.NotifyEvent(GUIEventID::UpdateMoney, levels->playerData().moneyScore);
  // Follows the placing of the wood, whose position it copies. The second projection is placed by
  // TurningState::Enter.
  patternProjGo_1->transform().SetPosition(wood.position());
  patternProjGo_1->transform().SetRotation(wood.rotation());

  auto turning = std::make_unique<TurningState>(this);
  turning->targetTransform = &wood;
  turning->targetGo = targetGo;
  turning->chiselSpawnTransform = startValueCache->chiselSpawnTransform;
  turning->targetProjGo = targetProjGo;
  turning->patternProjGo_1 = patternProjGo_1;
  turning->patternProjGo_2 = patternProjGo_2;
  SetState(std::move(turning));
}

void PlaySystem::ResetState() {
  PlayState* now = currentState.get();
  if (!now) return;
  auto* evaluating = dynamic_cast<EvaluatingState*>(now);
  if (!evaluating) {
    now->Reset();
    return;
  }
  // Judge raised the level on a pass: after passing level 3 the index is 4 and goes back to 3.
  // After a fail, or before the verdict, it was not raised and stays.
  if (evaluating->PlayerPassed()) {
    // Replay the level just passed: the level goes back, the money earned stays.
    PlayerData& progress = LevelManager::Instance(engine())->playerData();
    progress.levelIndex -= 1;
    progress.Save();
  }
  currentState->Exit();
  // With no state left, the next call goes straight to StartLevel and Exit runs just once.
  currentState.reset();
  CreateOrChangeToNextState();
}

}  // namespace spindle
