#pragma once

#include <cstdint>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/render_backend.h"

namespace platform::gl {

// Slots of device objects of one kind, reached by handles that know their generation: the low
// 16 bits hold the slot's index plus one, the high 16 bits the generation the slot had when
// the handle was made. Freeing a slot moves its generation on, so a handle kept from before
// finds nothing (with an error in the log) instead of the object made in the slot since.
// Handle 0 is "none".
template <typename T>
class GlHandlePool {
 public:
  static constexpr uint32_t kMaxSlots = 0xffff;

  // `kind` names the objects in log lines ("texture", "mesh", "render texture").
  explicit GlHandlePool(const char* kind) : kind_(kind) {}

  // A live slot (a freed one when there is one) and its handle; 0 when every slot is taken.
  uint32_t Allocate() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else if (slots_.size() < kMaxSlots) {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    } else {
      Log::Error("more than {} {}s on the device at once", kMaxSlots, kind_);
      return 0;
    }
    Slot& slot = slots_[index];
    slot.value = {};
    slot.live = true;
    return Handle(index, slot.generation);
  }

  // The object of a live handle; null for 0, and null with an error in the log for a handle
  // whose slot has been freed (and perhaps reused) or that this pool never gave out.
  T* Get(uint32_t handle) {
    if (handle == 0) return nullptr;
    const uint32_t index = (handle & 0xffff) - 1;
    const uint32_t generation = handle >> 16;
    if (index >= slots_.size() || !slots_[index].live || slots_[index].generation != generation) {
      Log::Error("stale {} handle {:#x} (slot {}): ignored", kind_, handle, index);
      return nullptr;
    }
    return &slots_[index].value;
  }

  // Frees a live handle's slot; its value must have been released by the caller.
  void Free(uint32_t handle) {
    if (!Get(handle)) return;
    const uint32_t index = (handle & 0xffff) - 1;
    Slot& slot = slots_[index];
    slot.live = false;
    slot.value = {};
    slot.generation = slot.generation == 0xffff ? 1 : slot.generation + 1;
    free_.push_back(index);
  }

  // Pools whose objects belong to engine objects (a slot's `owner`, the owner's `backend`,
  // `backendId` and `backendVersion`) share these: a handle that went stale, or a slot that has
  // gone to another owner since, is never taken for the owner's own.

  // The owner's slot, or null when it holds none.
  template <typename Owner>
  T* Owned(const Owner& owner) {
    T* slot = Get(owner.backendId);
    return slot && slot->owner == &owner ? slot : nullptr;
  }

  // The owner's slot on `device` (the backend this pool belongs to), made when it holds none:
  // `made` then says so and the owner's backendVersion is 0, so that its data is uploaded. An
  // owner keeps one device copy at a time, so a copy on another device is forgotten first.
  // Null when every slot is taken.
  template <typename Owner>
  T* Claim(const Owner& owner, RenderBackend& device, bool& made) {
    T* slot = owner.backend == &device ? Owned(owner) : nullptr;
    made = !slot;
    if (slot) return slot;
    if (owner.backend && owner.backend != &device) owner.backend->Forget(owner);
    owner.backend = &device;
    owner.backendId = Allocate();
    owner.backendVersion = 0;
    slot = Get(owner.backendId);
    if (slot) slot->owner = &owner;
    return slot;
  }

  // At the pool's end: each owner forgets its slot and its device (to be made again on
  // another), and `release` frees the device's object.
  template <typename F>
  void ReleaseAll(F&& release) {
    ForEachLive([&](T& slot) {
      slot.owner->backend = nullptr;
      slot.owner->backendId = 0;
      slot.owner->backendVersion = 0;
      release(slot);
    });
  }

  template <typename F>
  void ForEachLive(F&& visit) {
    for (Slot& slot : slots_)
      if (slot.live) visit(slot.value);
  }

 private:
  struct Slot {
    T value{};
    uint32_t generation = 1;  // never 0, so no live handle is 0
    bool live = false;
  };

  static uint32_t Handle(uint32_t index, uint32_t generation) {
    return generation << 16 | (index + 1);
  }

  const char* kind_;
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;  // indices of freed slots, reused last freed first
};

}  // namespace platform::gl
