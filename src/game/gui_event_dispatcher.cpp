#include "game/gui_event_dispatcher.h"

#include <algorithm>

namespace spindle {

GUIEventDispatcher& GUIEventDispatcher::Instance() {
  static GUIEventDispatcher instance;
  return instance;
}

void GUIEventDispatcher::RegisterEvent(GUIEventID eventId, GUICallback callback) {
  auto& list = allCallbacks[eventId];
  auto grown = list ? std::make_shared<std::vector<GUICallback>>(*list)
                    : std::make_shared<std::vector<GUICallback>>();
  grown->push_back(std::move(callback));
  list = std::move(grown);
}

void GUIEventDispatcher::RemoveEvent(GUIEventID eventId, const GUICallback& callback) {
  auto it = allCallbacks.find(eventId);
  if (it == allCallbacks.end()) return;
  const auto& list = *it->second;
  auto last = std::find(list.rbegin(), list.rend(), callback);
  if (last == list.rend()) return;
  auto shrunk = std::make_shared<std::vector<GUICallback>>(list);
  shrunk->erase(shrunk->begin() + (list.rend() - last - 1));
  if (shrunk->empty()) {
    allCallbacks.erase(it);
  } else {
    it->second = std::move(shrunk);
  }
}

void GUIEventDispatcher::NotifyEvent(GUIEventID eventId, GUIEventParam param) {
  auto it = allCallbacks.find(eventId);
  if (it == allCallbacks.end()) return;
  const CallbackList taken = it->second;
  for (const GUICallback& callback : *taken) callback(param);
}

void GUIEventDispatcher::ClearEvent() {
  allCallbacks.clear();
}

}  // namespace spindle
