#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/render_settings.h"
#include "platform/scene/game_object.h"

namespace platform {

class Engine;
struct RenderLists;

// Owns every scene object and component, and the bookkeeping of the lifecycle: start calls
// still due, and destruction, which takes effect at the end of the frame.
class Scene {
 public:
  explicit Scene(Engine& engine);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();
  // Tears every object down now, as destruction would (OnDisable, OnDestroy).
  void Clear();

  Engine& engine() const { return engine_; }

  // How this scene is lit; set by whoever builds it.
  RenderSettings renderSettings;
  // The renderer's lists of this scene's live cameras, renderers, lights and canvases.
  RenderLists& renderLists() const { return *renderLists_; }

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // A blueprint: kept in the scene but never active, and copied with Instantiate.
  GameObject* CreateTemplate(std::string name);

  // Copies `original` with its whole hierarchy and components (field by field); Refs that
  // point inside the copied hierarchy point to the copies. The copy keeps its local pose under
  // `parent`; its Awake and OnEnable calls run before this returns.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  // Copies the object of `component` and returns the matching component of the copy.
  template <class T>
  T* Instantiate(const T& component, Transform* parent = nullptr) {
    std::unordered_map<const Object*, Object*> copies;
    CopyHierarchy(component.gameObject(), parent, copies);
    return static_cast<T*>(copies.at(&component));
  }

  // Destruction takes effect at the end of the frame (or once `delay` game seconds passed).
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component);

  // The first component of type T on an active object, in creation order; null when none.
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_)
      if (auto* t = dynamic_cast<T*>(c);
          t && c->gameObject().activeInHierarchy() && !c->destroyRequested())
        return t;
    return nullptr;
  }
  GameObject* Find(const std::string& name) const;  // an active object by name
  std::vector<GameObject*> roots() const;
  size_t objectCount() const { return objects_.size(); }

  // Engine side: the phases of a frame.
  void RunStarts();
  // Calls `fn` for every component that is active, enabled and started, in creation order.
  // Components added during the walk join the next walk.
  void ForEachLive(const std::function<void(Component&)>& fn);
  // Applies the destruction asked for this frame, and the delayed destruction now due.
  void ProcessDestroys(double gameTime);

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component) { components_.push_back(&component); }
  void QueueStart(Component& component) { pendingStarts_.emplace_back(&component); }
  GameObject* CopyHierarchy(const GameObject& original, Transform* parent,
                            std::unordered_map<const Object*, Object*>& copies);
  GameObject* CopyTree(const GameObject& original, GameObject* copyParent,
                       std::unordered_map<const Object*, Object*>& copies);
  void TearDown(GameObject& object);
  void TearDown(Component& component);
  void Free(const std::vector<GameObject*>& objects, const std::vector<Component*>& components);

  Engine& engine_;
  std::unique_ptr<RenderLists> renderLists_;  // emptied by the components' OnDisable
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  // in creation order, for the per-frame calls
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  struct Delayed {
    double at;
    Ref<GameObject> object;
  };
  std::vector<Delayed> delayedDestroys_;
};

}  // namespace platform
