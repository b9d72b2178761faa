#pragma once

#include <cassert>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

// A named node of the scene: a transform in the hierarchy, an active flag and components.
// Created and owned by the Scene.
class GameObject : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  std::string name;

  Scene& scene() const { return *scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active, and not part of a template.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }
  bool destroyRequested() const { return destroyRequested_; }
  // Survives the loading of another scene (one scene exists today; kept for the record).
  bool dontDestroyOnLoad = false;

  // Adds a component; when the object is active its Awake and OnEnable run at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component), CopierFor<T>());
    return raw;
  }

  // The first component of type T on this object, enabled or not; null when there is none.
  // Like a Ref, the lookups still find a component until the end of the frame in which it was
  // destroyed (destroyRequested tells).
  template <class T>
  T* GetComponent() const {
    for (const auto& slot : components_)
      if (auto* c = dynamic_cast<T*>(slot.component.get())) return c;
    return nullptr;
  }
  // The first T on this object or its descendants, depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return nullptr;
    if (auto* c = GetComponent<T>()) return c;
    for (Transform* child : transform_.children())
      if (auto* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive);
    return found;
  }

  // Every component in attachment order.
  std::vector<Component*> components() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  using Copier = std::unique_ptr<Component> (*)(const Component&);

  struct Slot {
    std::unique_ptr<Component> component;
    Copier copy;  // null for components that cannot be copied
  };

  template <class T>
  static Copier CopierFor() {
    if constexpr (std::is_copy_constructible_v<T>) {
      return [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    } else {
      return nullptr;
    }
  }

  template <class T>
  void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && !isTemplate_) return;
    for (const auto& slot : components_)
      if (auto* c = dynamic_cast<T*>(slot.component.get())) found.push_back(c);
    for (Transform* child : transform_.children())
      child->gameObject().CollectInChildren(found, includeInactive);
  }

  void Attach(std::unique_ptr<Component> component, Copier copy);
  // Recomputes activeInHierarchy for this subtree and runs the lifecycle calls it implies.
  void RefreshActivity();

  Scene* scene_;
  Transform transform_;
  std::vector<Slot> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_ = false;
  bool destroyRequested_ = false;  // Destroy was asked for; takes effect at the end of the frame
  bool destroying_ = false;        // being torn down now
};

}  // namespace platform
