#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine.h"

namespace spindle {

// Base of the scene singletons: one registered instance per type T. Instance() finds an active
// T in the scene or makes a scene object named after T; a later duplicate destroys its own
// scene object when it is created. Derived classes that override Awake or OnDestroy call the
// base first.
template <class T>
class SingletonComponent : public platform::Component {
 public:
  // The instance's scene object survives the loading of other scenes.
  bool dontDestroyOnLoad = true;

  static T* Instance() {
    if (T* live = instance.get()) return live;
    platform::Scene& scene = platform::Engine::Current().scene();
    if (T* found = scene.FindObjectOfType<T>()) {
      Register(found);
    } else {
      platform::GameObject* object = scene.CreateObject(TypeName());
      // Its Awake registers it, unless the object is created inactive.
      Register(object->AddComponent<T>());
    }
    return instance.get();
  }
  static bool IsInstanceExisting() { return instanceExisting; }

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!instance) {
      Register(self);
      instanceExisting = true;
    } else if (instance.get() != self) {
      engine().scene().Destroy(&gameObject());
    }
  }
  void OnDestroy() override { instanceExisting = false; }

 private:
  static void Register(T* component) {
    instance = component;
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

  static inline platform::Ref<T> instance;
  static inline bool instanceExisting = false;
};

}  // namespace spindle
