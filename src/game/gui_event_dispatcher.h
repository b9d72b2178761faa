#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <variant>
#include <vector>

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
// the same object, so a registration can be removed by making the callback again.
class GUICallback {
 public:
  using Function = void (*)(GUIEventParam);

  GUICallback(Function function)
      : object_(nullptr),
        type_(typeid(Function)),
        call_([function](GUIEventParam p) { function(p); }) {
    std::memcpy(method_, &function, sizeof function);
  }
  template <class T>
  GUICallback(T* object, void (T::*method)(GUIEventParam))
      : object_(object),
        type_(typeid(T)),
        call_([object, method](GUIEventParam p) { (object->*method)(p); }) {
    static_assert(sizeof method <= sizeof method_);
    std::memcpy(method_, &method, sizeof method);
  }

  void operator()(GUIEventParam param) const { call_(param); }
  bool operator==(const GUICallback& other) const {
    return object_ == other.object_ && type_ == other.type_ &&
           std::memcmp(method_, other.method_, sizeof method_) == 0;
  }

 private:
  const void* object_;
  std::type_index type_;
  unsigned char method_[2 * sizeof(void*)] = {};
  std::function<void(GUIEventParam)> call_;
};

// The GUI event bus: callbacks registered per identifier, called in registration order.
class GUIEventDispatcher {
 public:
  static GUIEventDispatcher& Instance();

  void RegisterEvent(GUIEventID eventId, GUICallback callback);
  // Removes the last registration of `callback` for `eventId`, if any.
  void RemoveEvent(GUIEventID eventId, const GUICallback& callback);
  // Calls the callbacks registered when the notification starts.
  void NotifyEvent(GUIEventID eventId, GUIEventParam param = {});
  void ClearEvent();

  bool HasEvent(GUIEventID eventId) const { return allCallbacks.count(eventId) > 0; }

 private:
  // Lists are never changed in place, so a notification can keep walking the list it took.
  using CallbackList = std::shared_ptr<const std::vector<GUICallback>>;
  std::map<GUIEventID, CallbackList> allCallbacks;
};

}  // namespace spindle
