#pragma once

#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app/application.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"
#include "platform/routine/routine_scheduler.h"
#include "platform/scene/scene.h"
#include "platform/services/services.h"
#include "platform/time/time.h"
#include "platform/tween/tween.h"
#include "platform/ui/event_system.h"

namespace platform {

class AudioSystem;
class Graphics;
class PhysicsWorld2D;
class PhysicsWorld3D;
class UiSystem;

// A part of the engine with its own place in the frame: physics, user-interface events,
// drawing. Backends (a window, headless stand-ins) plug these in.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // After input and before the physics steps (user-interface events, for example).
  virtual void BeforeFrame() {}
  // Inside each physics step, after the FixedUpdate calls: simulate, then report contacts.
  virtual void PhysicsStep(float /*seconds*/) {}
  // At the end of the frame, after destruction.
  virtual void Draw() {}
};

struct EngineSettings {
  // Where the preference store, the device id and the game's files live.
  std::filesystem::path dataPath = Application::DefaultDataPath();
  // The store's file name inside the data folder; empty keeps preferences in memory only.
  std::string preferenceFile = "prefs.sqlite";
  // How the local stand-ins of the online services behave.
  ServiceSettings services = {};
};

// The engine: the clock, the scene, input, routines, tweens, preferences, the application,
// physics and the user interface, and the frame that calls them in a fixed order. Drawing and
// sound are backends the program adds as systems (a window or off-screen, real or headless).
// Engines share nothing: several may live in one process, each with only its own objects.
class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Time& time() { return time_; }
  Scene& scene() { return *scene_; }
  Input& input() { return input_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }
  PreferenceStore& prefs() { return *prefs_; }
  Application& application() { return application_; }
  Screen& screen() { return screen_; }
  EventSystem& eventSystem() { return eventSystem_; }
  PhysicsWorld2D& physics2d() { return *physics2d_; }
  PhysicsWorld3D& physics3d() { return *physics3d_; }
  UiSystem& ui() { return *ui_; }
  Services& services() { return *services_; }
  // Immediate drawing on the backend this engine's render system installed.
  Graphics& graphics() { return *graphics_; }
  // The sound backend the program added, or null (sources then stay silent).
  AudioSystem* audio() const { return audio_; }

  // This engine's one T, for the layers above that keep state of their own (the game's
  // singletons, its loaded record): made on first use, destroyed after the scene.
  template <class T>
  T& Extension() {
    std::shared_ptr<void>& slot = extensions_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  void SetInputSource(InputSource* source) { inputSource_ = source; }
  InputSource* inputSource() const { return inputSource_; }

  // The game time gathered toward the next physics step. A replay puts back the recorded
  // run's, at the same frame, so that its steps fall on the same frames.
  double physicsPhase() const { return physicsAccumulator_; }
  void SetPhysicsPhase(double seconds) { physicsAccumulator_ = seconds; }
  void AddSystem(EngineSystem* system) { systems_.push_back(system); }
  void RemoveSystem(EngineSystem* system);

  // One frame of `realSeconds`:
  //   input; the online services' callbacks; start calls; as many physics steps of 0.02 game
  //   seconds as are due (each:
  //   FixedUpdate calls, then the simulation and its contact calls); start calls for
  //   components made meanwhile; Update calls; routines; tweens; LateUpdate calls; deferred
  //   destruction; drawing.
  void Frame(double realSeconds);
  // Sends OnApplicationPause(paused) when the state changes (the window lost focus, say).
  void SetPaused(bool paused);
  // Sends OnApplicationQuit, once; the loop ends after it.
  void Quit();
  bool hasQuit() const { return quitSent_; }

 private:
  friend class AudioSystem;  // plugs itself in and out

  Application application_;
  Screen screen_;
  Time time_;
  Input input_;
  EventSystem eventSystem_{input_};
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Services> services_;
  RoutineScheduler routines_;
  TweenManager tweens_;
  InputSource* inputSource_ = nullptr;
  std::vector<EngineSystem*> systems_;
  AudioSystem* audio_ = nullptr;
  std::unique_ptr<PhysicsWorld2D> physics2d_;
  std::unique_ptr<PhysicsWorld3D> physics3d_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<Graphics> graphics_;
  std::unordered_map<std::type_index, std::shared_ptr<void>> extensions_;
  std::unique_ptr<Scene> scene_;  // last: its teardown calls into everything above
  double physicsAccumulator_ = 0;
  bool quitSent_ = false;
};

}  // namespace platform
