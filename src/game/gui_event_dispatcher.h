#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"

namespace platform {
class Engine;
}

namespace spindle {

// What the state-machine level driver tells a user-interface layer.
enum class GUIEventID : int32_t {
  StartLevel = 0,
  EnterTurning = 1,
  ExitTurning = 2,
  EnterColorPainting = 3,
  ExitColorPainting = 4,
  EnterDecalPainting = 5,
  ExitDecalPainting = 6,
  StartEvaluating = 7,  // with the accuracy (float)
  LetTryAgain = 8,
  CanRestartOrGoNext = 9,
  UpdateMoney = 10,  // with the money total (int)
};

// The parameter of a notification: none, an integer or a float.
using GUIEventParam = std::variant<std::monostate, int32_t, float>;

// A callback of the bus. Two callbacks are the same when they are the same function bound to
// the same object, so a registration can be removed by making the callback again. A scene
// object or component is held by a Ref: once it is destroyed the callback does nothing. Any
// other object is held by address, so it listens only through a GUISubscription that it owns.
class GUICallback {
 public:
  using Function = void (*)(GUIEventParam);

  GUICallback(Function function)
      : identity_(nullptr),
        type_(typeid(Function)),
        call_([function](GUIEventParam p) { function(p); }) {
    std::memcpy(method_, &function, sizeof function);
  }
  template <class T>
  GUICallback(T* object, void (T::*method)(GUIEventParam)) : type_(typeid(T)) {
    static_assert(sizeof method <= sizeof method_);
    std::memcpy(method_, &method, sizeof method);
    if constexpr (std::is_base_of_v<platform::Object, T>) {
      // The token outlives the object, so its address names the object for good.
      identity_ = object->token().get();
      held_ = true;
      call_ = [target = platform::Ref<T>(object), method](GUIEventParam p) {
        T* live = target.get();
        if constexpr (std::is_base_of_v<platform::Component, T>)
          if (live && live->destroyRequested()) return;  // a destroyed component is absent
        if (live) (live->*method)(p);
      };
      expired_ = [target = platform::Ref<T>(object)] { return !target; };
    } else {
      identity_ = object;
      call_ = [object, method](GUIEventParam p) { (object->*method)(p); };
    }
  }

  void operator()(GUIEventParam param) const { call_(param); }
  bool operator==(const GUICallback& other) const {
    return identity_ == other.identity_ && type_ == other.type_ &&
           std::memcmp(method_, other.method_, sizeof method_) == 0;
  }
  // A free function, or a scene object's method: safe to keep without a subscription.
  bool safeToKeep() const { return held_ || !identity_; }
  // Its scene object is gone.
  bool expired() const { return expired_ && expired_(); }

 private:
  const void* identity_ = nullptr;
  std::type_index type_;
  unsigned char method_[2 * sizeof(void*)] = {};
  bool held_ = false;
  std::function<void(GUIEventParam)> call_;
  std::function<bool()> expired_;
};

class GUIEventDispatcher;

// One registration on the bus, removed when this handle is destroyed (or reset).
class [[nodiscard]] GUISubscription {
 public:
  GUISubscription() = default;
  GUISubscription(GUISubscription&& other) noexcept { *this = std::move(other); }
  GUISubscription& operator=(GUISubscription&& other) noexcept;
  ~GUISubscription() { Reset(); }

  void Reset();
  explicit operator bool() const { return serial_ != 0; }

 private:
  friend class GUIEventDispatcher;
  GUISubscription(GUIEventDispatcher& bus, GUIEventID eventId, uint64_t serial)
      : bus_(&bus), eventId_(eventId), serial_(serial) {}

  GUIEventDispatcher* bus_ = nullptr;
  GUIEventID eventId_ = GUIEventID::StartLevel;
  uint64_t serial_ = 0;
};

// The GUI event bus: callbacks registered per identifier, called in registration order.
class GUIEventDispatcher {
 public:
  // The bus of `engine`'s game: made on first use, gone with the engine (after its scene).
  static GUIEventDispatcher& Instance(platform::Engine& engine);

  // For free functions and scene objects (see GUICallback); other listeners Subscribe.
  void RegisterEvent(GUIEventID eventId, GUICallback callback);
  // Registers `callback` until the returned handle goes.
  GUISubscription Subscribe(GUIEventID eventId, GUICallback callback);
  // Removes the last registration of `callback` for `eventId`, if any.
  void RemoveEvent(GUIEventID eventId, const GUICallback& callback);
  // Calls the callbacks registered when the notification starts; afterwards drops those whose
  // scene object is gone.
  void NotifyEvent(GUIEventID eventId, GUIEventParam param = {});
  void ClearEvent();

  bool HasEvent(GUIEventID eventId) const { return allCallbacks.count(eventId) > 0; }

 private:
  friend class GUISubscription;
  struct Registration {
    uint64_t serial;
    GUICallback callback;
  };
  // Lists are never changed in place, so a notification can keep walking the list it took.
  using CallbackList = std::shared_ptr<const std::vector<Registration>>;

  uint64_t Add(GUIEventID eventId, GUICallback callback);
  // Replaces the list of `eventId` by the registrations `keep` accepts; an empty list goes.
  void Filter(GUIEventID eventId, const std::function<bool(const Registration&)>& keep);

  std::map<GUIEventID, CallbackList> allCallbacks;
  uint64_t nextSerial_ = 1;
};

}  // namespace spindle
