/*
 * Owns the objects of a scene and carries them through creation, copying, start and destruction.
 * objects_ holds the owning pointers, while components_ lists raw pointers to components on those
 * objects, so both have to shrink together. Copies are built and have their Refs redirected before
 * their lifecycle hooks can run. Destroy only marks and queues; ProcessDestroys later runs the
 * hooks and then frees the memory, so pointers stay usable in between. ForEachLive skips
 * components that RunStarts has not started yet.
 */
#include "platform/scene/scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "platform/engine.h"
#include "platform/render/render_registry.h"

namespace platform {

Scene::Scene(Engine& engine) : engine_(engine), renderLists_(std::make_unique<RenderLists>()) {}

Scene::~Scene() {
  // Runs the remaining hooks while the scene's members still exist.
  Clear();
}

void Scene::Clear() {
  for (const auto& object : objects_)
    if (!object->transform().parent()) Destroy(object.get());
  // OnDestroy may ask for more destruction; run until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) ProcessDestroys(0);
  // ProcessDestroys(0) takes up only delayed requests due by time 0 or whose object is gone; one
  // set for 12.5, say, may still be listed.
  delayedDestroys_.clear();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = objects_.back().get();
  if (parent) {
    object->transform().SetParent(parent, false);  // refreshes activity
  } else {
    object->RefreshActivity();
  }
  return object;
}

GameObject* Scene::CreateTemplate(std::string name) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject* object = objects_.back().get();
  // No refresh is needed: activeInHierarchy_ starts out false and stays so, and components
  // attached later are not woken.
  object->isTemplate_ = true;
  return object;
}

// The copy of a template is an ordinary object, because CopyTree does not carry isTemplate_ over;
// it becomes a template only under a template parent.
GameObject* Scene::Instantiate(const GameObject& original, Transform* parent) {
  std::unordered_map<const Object*, Object*> copies;
  return CopyHierarchy(original, parent, copies);
}

namespace {

// Points each Ref at the copy of its target when the target was copied too.
class CopyRemap final : public RefVisitor {
 public:
  explicit CopyRemap(const std::unordered_map<const Object*, Object*>& copies) : copies_(copies) {}

 private:
  void Visit(RefBase& ref) override {
    const Object* target = TargetOf(ref);
    if (!target) return;
    // A target outside the copied tree is not in the map, so the copy goes on sharing it with the
    // original.
    if (auto it = copies_.find(target); it != copies_.end()) Retarget(ref, *it->second);
  }

  const std::unordered_map<const Object*, Object*>& copies_;
};

}  // namespace

GameObject* Scene::CopyHierarchy(const GameObject& original, Transform* parent,
                                 std::unordered_map<const Object*, Object*>& copies) {
#ifndef NDEBUG
  // The Refs each object of the tree has before the copy. A copied Ref to one of them that its
  // component's VisitRefs leaves out still points at it after the remap: one Ref too many.
  std::vector<std::pair<const Object*, long>> refsBefore;
  for (std::vector<const GameObject*> stack{&original}; !stack.empty();) {
    const GameObject* object = stack.back();
    stack.pop_back();
    refsBefore.emplace_back(object, object->token().use_count());
    refsBefore.emplace_back(&object->transform(), object->transform().token().use_count());
    for (const auto& slot : object->components_)
      refsBefore.emplace_back(slot.component.get(), slot.component->token().use_count());
    for (const Transform* child : object->transform().children())
      stack.push_back(&child->gameObject());
  }
#endif
  GameObject* root = CopyTree(original, nullptr, copies);

  // Only now, with every Ref inside the copy pointed at the copies, do the copies become part
  // of the scene and receive their lifecycle calls.
  CopyRemap remap(copies);
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* object = stack.back();
    stack.pop_back();
    for (auto& slot : object->components_) {
      slot.component->VisitRefs(remap);
      Register(*slot.component);
    }
    // Pushed in reverse so that the first child is popped first, which gives the same parent-first
    // order as CopyTree.
    for (auto it = object->transform().children().rbegin();
         it != object->transform().children().rend(); ++it)
      stack.push_back(&(*it)->gameObject());
  }
#ifndef NDEBUG
  for (const auto& [object, count] : refsBefore) {
    // Say a target's count is 3 and copying a component adds a Ref, making 4. The remap moves that
    // Ref to the copy and the count returns to 3; a Ref left out keeps it at 4, so unvisited is 1.
    const long unvisited = object->token().use_count() - count;
    // A component already marked for destruction was counted but not copied, so it has no entry in
    // copies and is passed over.
    if (unvisited == 0 || !copies.count(object)) continue;
    const Object& target = *object;
    std::fprintf(stderr,
                 "copying \"%s\": %ld Ref(s) to a %s inside it are not named by their "
                 "component's VisitRefs, so the copy would point at the original\n",
                 original.name.c_str(), unvisited, TypeName(typeid(target)).c_str());
    std::abort();
  }
#endif
  // This is the first refresh of the copies. They were built inactive, so those that turn active
  // here get Awake and OnEnable now.
  if (parent) {
    root->transform().SetParent(parent, false);
  } else {
    root->RefreshActivity();
  }
  return root;
}

GameObject* Scene::CopyTree(const GameObject& original, GameObject* copyParent,
                            std::unordered_map<const Object*, Object*>& copies) {
  objects_.push_back(std::make_unique<GameObject>(*this, original.name));
  GameObject* copy = objects_.back().get();
  copy->activeSelf_ = original.activeSelf_;
  copy->dontDestroyOnLoad = original.dontDestroyOnLoad;
  Transform& t = copy->transform();
  t.SetLocalPosition(original.transform().localPosition());
  t.SetLocalRotation(original.transform().localRotation());
  t.SetLocalScale(original.transform().localScale());
  // Linked directly instead of through SetParent, so that no activity refresh happens while the
  // tree is half built.
  if (copyParent) {
    t.parent_ = &copyParent->transform();
    copyParent->transform().children_.push_back(&t);
  }
  copies[&original] = copy;
  copies[&original.transform()] = &t;

  for (const auto& slot : original.components_) {
    // The copy constructor does not carry destroyRequested_ over, so a copy of a component about
    // to be destroyed would live on.
    if (slot.component->destroyRequested()) continue;
    assert(slot.copy && "this component type cannot be copied (it is not copy-constructible)");
    if (!slot.copy) continue;
    std::unique_ptr<Component> component = slot.copy(*slot.component);
    component->owner_ = copy;
    copies[slot.component.get()] = component.get();
    copy->components_.push_back({std::move(component), slot.copy});
  }
  for (Transform* child : original.transform().children())
    CopyTree(child->gameObject(), copy, copies);
  return copy;
}

void Scene::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // A request made at time 10 with a delay of 2.5 is due at 12.5. The object is not marked until
    // then, so Find can still return it and an undelayed Destroy can overtake this one.
    delayedDestroys_.push_back({engine_.time().time() + delay, object});
    return;
  }
  if (object->destroyRequested_) return;
  object->destroyRequested_ = true;
  destroyObjects_.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  if (!component || component->destroyRequested_) return;
  component->destroyRequested_ = true;
  destroyComponents_.emplace_back(component);
}

// Scans in creation order, so the oldest of several matches wins.
GameObject* Scene::Find(const std::string& name) const {
  for (const auto& object : objects_)
    if (object->name == name && object->activeInHierarchy() && !object->destroyRequested())
      return object.get();
  return nullptr;
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> list;
  for (const auto& object : objects_)
    if (!object->transform().parent() && !object->isTemplate()) list.push_back(object.get());
  return list;
}

void Scene::RunStarts() {
  // Start may create components that need starting too: loop until none is left.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> due;
    // Swapped out so that components queued by a Start call go into a fresh list and do not
    // disturb this loop.
    due.swap(pendingStarts_);
    for (size_t i = 0; i < due.size(); ++i) {
      Component* c = due[i].get();
      // One disabled before its Start is queued again by its next OnEnable.
      if (!c || c->started_ || !c->live_) continue;
      // Set before the call, so a Start that throws is not tried again and a component queued
      // twice starts once.
      c->started_ = true;
      try {
        c->Start();
      } catch (...) {
        // The others still start, on the next pass.
        pendingStarts_.insert(pendingStarts_.begin(), due.begin() + static_cast<ptrdiff_t>(i) + 1,
                              due.end());
        // With five due and the second one throwing, the last three are now back at the front,
        // ahead of any queued meanwhile.
        throw;
      }
    }
  }
}

void Scene::ForEachLive(const std::function<void(Component&)>& fn) {
  // n is fixed so that components added by fn wait for the next call, and indexing survives growth
  // of the vector. fn must not free components, or the index could run past the end.
  for (size_t i = 0, n = components_.size(); i < n; ++i) {
    Component* c = components_[i];
    if (c->live_ && c->started_) fn(*c);
  }
}

void Scene::TearDown(GameObject& object) {
  // Mark the subtree first so that OnDisable sees its objects inactive.
  std::vector<GameObject*> subtree{&object};
  // The vector grows while it is walked, which puts parents before their children at any depth.
  for (size_t i = 0; i < subtree.size(); ++i) {
    subtree[i]->destroying_ = true;
    subtree[i]->destroyRequested_ = true;
    for (Transform* child : subtree[i]->transform().children())
      subtree.push_back(&child->gameObject());
  }
  object.RefreshActivity();  // OnDisable and routines stopped, parents first
  for (GameObject* o : subtree)
    for (auto& slot : o->components_) {
      Component& c = *slot.component;
      c.destroyRequested_ = true;
      if (c.awake_) {
        c.awake_ = false;
        c.OnDestroy();
      }
    }
  object.transform().Detach();
}

// Destroy has already set destroyRequested_, so a hook that enables the component again cannot
// bring it back to life.
void Scene::TearDown(Component& c) {
  c.StopAllRoutines();
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.awake_) {
    c.awake_ = false;
    c.OnDestroy();
  }
}

void Scene::ProcessDestroys(double gameTime) {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (it->at <= gameTime || !it->object) {
      // Without a delay this appends to destroyObjects_ only, so the iterator into
      // delayedDestroys_ stays valid.
      Destroy(it->object.get());
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Hooks may call Destroy during this round; their requests land in the emptied queues and lead
    // to another round.
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    objects.swap(destroyObjects_);
    components.swap(destroyComponents_);

    std::vector<GameObject*> deadObjects;
    std::vector<Component*> deadComponents;
    // Components go before objects. If the owner is destroyed in the same round, its TearDown
    // finds awake_ false and does not repeat OnDestroy.
    for (const Ref<Component>& ref : components)
      if (Component* c = ref.get(); c && !c->owner_->destroying_) {
        TearDown(*c);
        deadComponents.push_back(c);
      }
    for (const Ref<GameObject>& ref : objects) {
      GameObject* o = ref.get();
      // When a parent and its child are both queued, parent first, the child has been torn down
      // with it by the time its own turn comes.
      if (!o || o->destroying_) continue;
      TearDown(*o);
      // Collected afresh after TearDown, since the hooks may have changed the children.
      std::vector<GameObject*> subtree{o};
      for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children())
          subtree.push_back(&child->gameObject());
      deadObjects.insert(deadObjects.end(), subtree.begin(), subtree.end());
    }
    Free(deadObjects, deadComponents);
  }
}

void Scene::Free(const std::vector<GameObject*>& objects,
                 const std::vector<Component*>& components) {
  std::unordered_set<const Component*> deadComponents(components.begin(), components.end());
  std::unordered_set<const GameObject*> deadObjects(objects.begin(), objects.end());
  for (const GameObject* o : objects)
    for (const auto& slot : o->components_) deadComponents.insert(slot.component.get());

  // The raw pointers have to leave this list before the components behind them are freed below.
  std::erase_if(components_, [&](Component* c) { return deadComponents.count(c) > 0; });
  for (Component* c : components) {
    auto& slots = c->owner_->components_;
    std::erase_if(slots, [&](const GameObject::Slot& s) { return s.component.get() == c; });
  }
  // Objects go last because the loop above reads owner_, and that owner may be in this batch too.
  std::erase_if(objects_, [&](const auto& o) { return deadObjects.count(o.get()) > 0; });
}

}  // namespace platform
