#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine.h"

namespace spindle {

// Base of the scene singletons: one registered instance per type T and engine. Instance() finds
// an active T in the engine's scene or makes a scene object named after T; a later duplicate
// destroys its own scene object when it is created. Derived classes that override Awake or
// OnDestroy call the base first.
template <class T>
class SingletonComponent : public platform::Component {
 public:
  // The instance's scene object survives the loading of other scenes.
  bool dontDestroyOnLoad = true;

  static T* Instance(platform::Engine& engine) {
    Registration& registered = engine.Extension<Registration>();
    if (T* live = registered.instance.get()) return live;
    platform::Scene& scene = engine.scene();
    if (T* found = scene.FindObjectOfType<T>()) {
      Register(registered, found);
    } else {
      platform::GameObject* object = scene.CreateObject(TypeName());
      // Its Awake registers it, unless the object is created inactive.
      Register(registered, object->AddComponent<T>());
    }
    return registered.instance.get();
  }
  static bool IsInstanceExisting(platform::Engine& engine) {
    return engine.Extension<Registration>().existing;
  }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    Registration& registered = engine().template Extension<Registration>();
    if (!registered.instance) {
      Register(registered, self);
      registered.existing = true;
    } else if (registered.instance.get() != self) {
      engine().scene().Destroy(&gameObject());
    }
  }
  void OnDestroy() override { engine().template Extension<Registration>().existing = false; }

 private:
  // What an engine knows of its T.
  struct Registration {
    platform::Ref<T> instance;
    bool existing = false;
  };

  static void Register(Registration& registered, T* component) {
    registered.instance = component;
    if (component->dontDestroyOnLoad) component->gameObject().dontDestroyOnLoad = true;
  }

  // The plain type name, as "AdvertiseManager".
  static std::string TypeName() {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> full(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 ? full.get() : typeid(T).name();
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
  }
};

}  // namespace spindle
