#include "platform/engine.h"

#include <algorithm>

#include "platform/physics2d/physics_world_2d.h"
#include "platform/physics3d/physics_world_3d.h"
#include "platform/render/graphics.h"
#include "platform/ui/ui_system.h"

namespace platform {

Engine::Engine(EngineSettings settings)
    : application_(settings.dataPath),
      prefs_(std::make_unique<PreferenceStore>(settings.preferenceFile.empty()
                                                   ? std::filesystem::path()
                                                   : settings.dataPath / settings.preferenceFile)),
      services_(std::make_unique<Services>(time_, application_, settings.services)),
      routines_(time_),
      tweens_(time_),
      graphics_(std::make_unique<Graphics>()) {
  scene_ = std::make_unique<Scene>(*this);
  physics2d_ = std::make_unique<PhysicsWorld2D>(*this);
  physics3d_ = std::make_unique<PhysicsWorld3D>(*this);
  ui_ = std::make_unique<UiSystem>(*this);
}

Engine::~Engine() {
  scene_->Clear();  // components leave the worlds while these, and the scene, still exist
  scene_.reset();
  ui_.reset();
  physics3d_.reset();
  physics2d_.reset();
}

void Engine::RemoveSystem(EngineSystem* system) {
  std::erase(systems_, system);
}

void Engine::Frame(double realSeconds) {
  time_.BeginFrame(realSeconds);
  if (inputSource_) inputSource_->Pump(input_);
  input_.BeginFrame();
  services_->Tick();
  for (EngineSystem* s : systems_) s->BeforeFrame();

  scene_->RunStarts();
  physicsAccumulator_ += time_.deltaTime();
  // A step is due once the accumulated game time reaches it; the epsilon keeps 50 frames of
  // 0.02 s from losing a step to rounding.
  while (physicsAccumulator_ >= Time::kFixedDeltaTime - 1e-6) {
    physicsAccumulator_ -= Time::kFixedDeltaTime;
    {
      // The clock leaves the step even when a FixedUpdate or a contact call throws.
      struct InStep {
        Time& time;
        ~InStep() { time.SetInFixedStep(false); }
      } inStep{time_};
      time_.SetInFixedStep(true);
      scene_->ForEachLive([](Component& c) { c.FixedUpdate(); });
      for (EngineSystem* s : systems_) s->PhysicsStep(Time::kFixedDeltaTime);
    }
    scene_->RunStarts();
  }

  scene_->ForEachLive([](Component& c) { c.Update(); });
  routines_.Tick();
  tweens_.Tick();
  scene_->ForEachLive([](Component& c) { c.LateUpdate(); });
  scene_->ProcessDestroys(time_.time());
  for (EngineSystem* s : systems_) s->Draw();
}

void Engine::SetPaused(bool paused) {
  if (application_.paused_ == paused) return;
  application_.paused_ = paused;
  scene_->ForEachLive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::Quit() {
  if (quitSent_) return;
  quitSent_ = true;
  application_.quitRequested_ = true;
  scene_->ForEachLive([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace platform
