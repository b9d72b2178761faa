/*
 * Keeps one immutable callback list per event and changes it by building a new list and swapping
 * it in. Add and Filter do all such edits, while NotifyEvent walks the list it took at the start.
 * Serials start at 1 and identify single registrations, so 0 can mark a subscription handle that
 * holds nothing.
 */
#include "game/gui_event_dispatcher.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

#include "platform/engine.h"

namespace spindle {

GUISubscription& GUISubscription::operator=(GUISubscription&& other) noexcept {
  if (this == &other) return *this;
  // Drops the registration this handle already held; overwriting the serial would leave it on the
  // bus with no owner.
  Reset();
  bus_ = other.bus_;
  eventId_ = other.eventId_;
  // The source is left at 0, so its destructor removes nothing.
  serial_ = std::exchange(other.serial_, 0);
  return *this;
}

void GUISubscription::Reset() {
  if (!serial_) return;
  const uint64_t serial = std::exchange(serial_, 0);
  // The bus must still exist while a handle holds a serial.
  bus_->Filter(eventId_, [serial](const auto& r) { return r.serial != serial; });
}

GUIEventDispatcher& GUIEventDispatcher::Instance(platform::Engine& engine) {
  return engine.Extension<GUIEventDispatcher>();
}

void GUIEventDispatcher::RegisterEvent(GUIEventID eventId, GUICallback callback) {
  assert(callback.safeToKeep() &&
         "a listener that is not a scene object listens through Subscribe, whose handle it keeps");
  Add(eventId, std::move(callback));
}

GUISubscription GUIEventDispatcher::Subscribe(GUIEventID eventId, GUICallback callback) {
  return GUISubscription(*this, eventId, Add(eventId, std::move(callback)));
}

uint64_t GUIEventDispatcher::Add(GUIEventID eventId, GUICallback callback) {
  auto& list = allCallbacks[eventId];
  auto grown = list ? std::make_shared<std::vector<Registration>>(*list)
                    : std::make_shared<std::vector<Registration>>();
  const uint64_t serial = nextSerial_++;
  grown->push_back({serial, std::move(callback)});
  list = std::move(grown);
  return serial;
}

void GUIEventDispatcher::RemoveEvent(GUIEventID eventId, const GUICallback& callback) {
  auto it = allCallbacks.find(eventId);
  if (it == allCallbacks.end()) return;
  const auto& list = *it->second;
  // Searches from the back: if the same callback has serials 3 and 7, only 7 is removed.
  auto last = std::find_if(list.rbegin(), list.rend(),
                           [&](const Registration& r) { return r.callback == callback; });
  if (last == list.rend()) return;
  const uint64_t serial = last->serial;
  Filter(eventId, [serial](const Registration& r) { return r.serial != serial; });
}

void GUIEventDispatcher::Filter(GUIEventID eventId,
                                const std::function<bool(const Registration&)>& keep) {
  auto it = allCallbacks.find(eventId);
  if (it == allCallbacks.end()) return;
  auto kept = std::make_shared<std::vector<Registration>>();
  std::copy_if(it->second->begin(), it->second->end(), std::back_inserter(*kept), keep);
  if (kept->size() == it->second->size()) return;
  // Erasing the entry keeps HasEvent true only for events with registrations.
  if (kept->empty()) {
    allCallbacks.erase(it);
  } else {
    it->second = std::move(kept);
  }
}

void GUIEventDispatcher::NotifyEvent(GUIEventID eventId, GUIEventParam param) {
  auto it = allCallbacks.find(eventId);
  if (it == allCallbacks.end()) return;
  // This shared pointer keeps the list alive even if a callback calls ClearEvent. A callback
  // removed during the round is still called in it.
  const CallbackList taken = it->second;
  for (const Registration& r : *taken) r.callback(param);
  // Looks the event up again, because the callbacks may have invalidated `it`.
  Filter(eventId, [](const Registration& r) { return !r.callback.expired(); });
}

void GUIEventDispatcher::ClearEvent() {
  allCallbacks.clear();
}

}  // namespace spindle
