/*
 * Works out whether an object is active from its own flag, its parent and its template and
 * teardown state, then passes a change to its components and walks on to its children. SetActive
 * and the scene both rely on RefreshActivity for this. Attach gives a new component its first
 * lifecycle calls.
 */
#include "platform/scene/game_object.h"

#include "platform/scene/scene.h"

namespace platform {

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivity();
}

void GameObject::RefreshActivity() {
  const Transform* parent = transform_.parent();
  const bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : true;
  const bool parentTemplate = parent ? parent->gameObject().isTemplate_ : false;
  // One way here: an object once refreshed under a template parent stays a template after it
  // leaves that parent.
  isTemplate_ = isTemplate_ || parentTemplate;
  const bool active = activeSelf_ && parentActive && !isTemplate_ && !destroying_;
  const bool changed = active != activeInHierarchy_;
  activeInHierarchy_ = active;
  if (changed) {
    // Indexing, not iterators: a hook may add components to this object.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i].component;
      // Routines stop first, so OnDisable already runs without them.
      if (!active) c.StopAllRoutines();
      c.RefreshLive();
    }
  }
  // Children may have been added or moved by the hooks: copy before walking.
  std::vector<Transform*> children = transform_.children();
  for (Transform* child : children) child->gameObject().RefreshActivity();
}

void GameObject::Attach(std::unique_ptr<Component> component, Copier copy) {
  Component& c = *component;
  c.owner_ = this;
  components_.push_back({std::move(component), copy});
  scene_->Register(c);
  // Comes last, because Awake and OnEnable may run at once and need the owner set.
  c.RefreshLive();
}

std::vector<Component*> GameObject::components() const {
  std::vector<Component*> list;
  for (const auto& slot : components_) list.push_back(slot.component.get());
  return list;
}

}  // namespace platform
