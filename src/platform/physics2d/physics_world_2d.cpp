/*
 * Connects the engine's 2D components to a Box2D world through one state record per body and
 * collider; record and component point at each other, and a null state_ marks a component outside
 * the world. Joining only creates the record, so a collider gets its body and fixtures at the
 * start of the next PhysicsStep. Each step then compares the pairs touching now with those in
 * state_->touching and turns the difference into events. Dispatch runs last, on copied events,
 * because the hooks it calls may come back into Add and Remove.
 */
#include "platform/physics2d/physics_world_2d.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/world_state_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

using physics2d_detail::BodyState;
using physics2d_detail::ColliderState;
using physics2d_detail::TouchContact;
using physics2d_detail::Touching;
using physics2d_detail::TouchingMap;

namespace {

// The transform from the collider object's local frame to its body's frame.
glm::mat4 ToBody(const ColliderState& collider) {
  // Needs collider.body to be set; PhysicsStep resolves it before calling this.
  const b2Body& body = *collider.body->body;
  const glm::vec2 p = physics2d_detail::ToGlm(body.GetPosition());
  const float a = body.GetAngle();
  // Only rotation and translation go in, column by column, so the object's scale stays in the
  // result and reaches the shape. With an unrotated body at (2, 0) and a collider object at (5, 0)
  // scaled by 2, the result moves by (3, 0) and scales by 2.
  glm::mat4 bodyToWorld(1.0f);
  bodyToWorld[0] = {std::cos(a), std::sin(a), 0, 0};
  bodyToWorld[1] = {-std::sin(a), std::cos(a), 0, 0};
  bodyToWorld[3] = {p.x, p.y, 0, 1};
  return glm::inverse(bodyToWorld) * collider.component->transform().localToWorldMatrix();
}

// Float noise from writing a body's pose to its transform must not count as a change.
bool Close(const glm::mat4& a, const glm::mat4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::abs(a[c][r] - b[c][r]) > 1e-4f) return false;
  return true;
}

// The nearest live body on the collider's object or above it.
Rigidbody2D* FindBody(const Collider2D& collider) {
  // Starts at the collider's own object. A disabled body is passed over, so its colliders can
  // attach to a simulated one higher up.
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    for (Component* c : t->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody2D*>(c); body && body->isSimulated()) return body;
  return nullptr;
}

}  // namespace

// One contact call to make, taken from the step's touching state before any call is made,
// so that the calls may change colliders freely.
struct PhysicsWorld2D::Event {
  enum class Kind { kEnter, kStay, kExit };
  Kind kind;
  bool trigger;
  physics2d_detail::PairKey key;
  // Held as Ref because a hook may destroy either collider while the event waits; Dispatch tests
  // both for null.
  Ref<Collider2D> first;
  Ref<Collider2D> second;
  std::vector<TouchContact> contacts;
};

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : engine_(engine), state_(std::make_unique<physics2d_detail::WorldState>()) {
  state_->world.SetAllowSleeping(false);
  engine.AddSystem(this);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  // The components stay; they just stop being simulated. Box2D frees its side with b2World.
  for (const auto& body : state_->bodies) body->component->state_ = nullptr;
  // With state_ null, a later Remove for the component returns at once instead of reaching into
  // the freed world.
  for (const auto& collider : state_->colliders) collider->component->state_ = nullptr;
  engine_.RemoveSystem(this);
}

glm::vec2 PhysicsWorld2D::gravity() const {
  return physics2d_detail::ToGlm(state_->world.GetGravity());
}

void PhysicsWorld2D::SetGravity(glm::vec2 gravity) {
  state_->world.SetGravity(physics2d_detail::ToB2(gravity));
}

void PhysicsWorld2D::Add(Rigidbody2D& component) {
  if (component.state_) return;
  auto state = physics2d_detail::CreateBody(state_->world, &component, component.gameObject(),
                                            component.bodyType);
  // Velocities set or saved while the body was outside the world take effect here. The component
  // keeps degrees and Box2D radians, so 180 becomes about 3.14.
  state->body->SetLinearVelocity(physics2d_detail::ToB2(component.velocity_));
  state->body->SetAngularVelocity(glm::radians(component.angularVelocity_));
  component.state_ = state.get();
  state_->bodies.push_back(std::move(state));
  // Colliders already attached to a static body or to a body further up may now belong to this
  // one, so the next step looks up every owner again.
  state_->resolveAll = true;
}

void PhysicsWorld2D::Remove(Rigidbody2D& component) {
  BodyState* state = component.state_;
  if (!state) return;
  // Must be read before DestroyBody; Add hands these values back if the component is enabled
  // again.
  component.velocity_ = physics2d_detail::ToGlm(state->body->GetLinearVelocity());
  component.angularVelocity_ = glm::degrees(state->body->GetAngularVelocity());
  // Its colliders turn static (or join a body further up) before the next step.
  for (const auto& collider : state_->colliders)
    if (collider->body == state) {
      collider->fixtures.clear();  // destroyed with the body below
      // A null body makes the next step search for a new owner.
      collider->body = nullptr;
    }
  state_->world.DestroyBody(state->body);
  component.state_ = nullptr;
  std::erase_if(state_->bodies, [state](const auto& b) { return b.get() == state; });
  state_->resolveAll = true;
}

void PhysicsWorld2D::Add(Collider2D& component) {
  if (component.state_) return;
  auto state = std::make_unique<ColliderState>();
  state->id = state_->nextColliderId++;
  state->component = &component;
  component.state_ = state.get();
  // The record has no body yet, which is what makes the next PhysicsStep find one and build the
  // fixtures.
  state_->colliders.push_back(std::move(state));
}

void PhysicsWorld2D::Remove(Collider2D& component) {
  ColliderState* state = component.state_;
  if (!state) return;
  // The pairs it was in end now, while both colliders still exist.
  std::vector<Event> exits;
  for (auto it = state_->touching.begin(); it != state_->touching.end();) {
    if (it->second.first == state || it->second.second == state) {
      // Copies the component pointers out of the pair now, since the collider's record is freed
      // before the exits are sent.
      exits.push_back({Event::Kind::kExit,
                       it->second.trigger,
                       it->first,
                       it->second.first->component,
                       it->second.second->component,
                       {}});
      it = state_->touching.erase(it);
    } else {
      ++it;
    }
  }
  // Fixtures go before the static body that may carry them.
  physics2d_detail::DestroyFixtures(*state);
  if (state->ownStatic) state_->world.DestroyBody(state->ownStatic->body);
  component.state_ = nullptr;
  std::erase_if(state_->colliders, [state](const auto& c) { return c.get() == state; });
  // Sent last, when the lists and the touching map are consistent again, so a hook may add or
  // remove colliders itself.
  for (const Event& e : exits) Dispatch(e);
}

void PhysicsWorld2D::PhysicsStep(float seconds) {
  physics2d_detail::WorldState& s = *state_;
  // Bodies must take their new pose first, because ToBody below measures each collider against it.
  for (const auto& body : s.bodies) {
    physics2d_detail::ApplyConfiguration(*body);
    physics2d_detail::FollowTransform(*body);
  }
  for (const auto& collider : s.colliders) {
    ColliderState& c = *collider;
    Collider2D& component = *c.component;
    if (s.resolveAll || !c.body) {
      Rigidbody2D* owner = FindBody(component);
      BodyState* wanted = owner ? owner->state_ : nullptr;
      if (!wanted) {
        if (!c.ownStatic)
          c.ownStatic = physics2d_detail::CreateBody(s.world, nullptr, component.gameObject(),
                                                     RigidbodyType2D::kStatic);
        wanted = c.ownStatic.get();
      }
      // Fixtures belong to one body and cannot be moved, so a new owner means destroying them and
      // forcing a rebuild.
      if (wanted != c.body) {
        physics2d_detail::DestroyFixtures(c);
        c.body = wanted;
        c.shapeDirty = true;
      }
      // The collider has found a real body. Its fixtures are already gone and c.body points
      // elsewhere, so nothing uses the static body any more.
      if (c.ownStatic && wanted != c.ownStatic.get()) {
        s.world.DestroyBody(c.ownStatic->body);
        c.ownStatic.reset();
      }
    }
    // A collider's own static body is not in s.bodies, so the first loop did not move it.
    if (c.body == c.ownStatic.get()) physics2d_detail::FollowTransform(*c.body);
    const glm::mat4 toBody = ToBody(c);
    // The comparison is with the frame of the last build, not of the last step, so slow drift adds
    // up until it counts. At 0.00004 a step, the third step reaches 0.00012, passes the 0.0001
    // limit and rebuilds.
    if (c.shapeDirty || !Close(toBody, c.builtToBody) || component.isTrigger != c.builtTrigger ||
        component.offset != c.builtOffset || component.friction != c.builtFriction ||
        component.ShapeFieldsChanged()) {
      // In another frame every point moves: what changed in the collider's list says nothing.
      const bool sameFrame = toBody == c.builtToBody && component.offset == c.builtOffset;
      c.builtToBody = toBody;
      c.builtTrigger = component.isTrigger;
      c.builtOffset = component.offset;
      c.builtFriction = component.friction;
      c.shapeDirty = false;
      // One scratch object serves all colliders, so every field left by the previous one is reset
      // before GetShape fills it.
      physics2d_detail::ShapeSource& source = s.scratchSource;
      source.points.clear();  // keeps its storage
      source.chain = {};
      source.offset = glm::vec2(0.0f);
      source.edit.reset();
      component.GetShape(source);
      if (!sameFrame) source.edit.reset();
      physics2d_detail::BuildFixtures(c, source, component.typeName());
      component.ShapeBuilt();
    }
  }
  s.resolveAll = false;
  // Mass depends on the fixtures, so it waits until all of them are rebuilt and is then worked out
  // once per body.
  for (const auto& body : s.bodies)
    if (body->massDirty) physics2d_detail::ApplyMass(*body);

  // Eight velocity and three position iterations of the solver.
  s.world.Step(seconds, 8, 3);

  // Done before any hook runs, so hooks see the objects where this step left them.
  for (const auto& body : s.bodies) physics2d_detail::WriteBackPose(*body);

  TouchingMap now;
  physics2d_detail::GatherTouching(s, now);
  std::vector<Event> events;
  // If A and B touched before and B and C touch now, A gets an exit, B a stay and C an enter, with
  // exits queued first.
  for (const auto& [key, was] : s.touching)
    if (!now.contains(key))
      events.push_back(
          {Event::Kind::kExit, was.trigger, key, was.first->component, was.second->component, {}});
  for (auto& [key, t] : now)
    events.push_back({s.touching.contains(key) ? Event::Kind::kStay : Event::Kind::kEnter,
                      t.trigger, key, t.first->component, t.second->component,
                      std::move(t.contacts)});
  // Must be replaced before dispatching: Dispatch looks pairs up here, and a Remove called from a
  // hook erases its pairs here.
  s.touching = std::move(now);
  for (const Event& e : events) Dispatch(e);
}

void PhysicsWorld2D::Dispatch(const Event& event) {
  Collider2D* first = event.first.get();
  Collider2D* second = event.second.get();
  if (!first || !second) return;
  // A call before this one may have ended the pair (a collider disabled in a hook): its exit
  // has gone out already, and an enter or stay would come after it.
  if (event.kind != Event::Kind::kExit && !state_->touching.contains(event.key)) return;

  auto deliver = [&](Collider2D& self, Collider2D& other, bool selfIsFirst) {
    Collision2D collision;
    if (!event.trigger) {
      collision.collider = &other;
      collision.rigidbody = other.attachedRigidbody();
      collision.ownCollider = &self;
      collision.ownRigidbody = self.attachedRigidbody();
      collision.contacts.reserve(event.contacts.size());
      for (const TouchContact& c : event.contacts) {
        ContactPoint2D point = c.point;
        // The stored normal is oriented for the first collider, so the second sees it reversed:
        // (0, 1) becomes (0, -1).
        if (!selfIsFirst) point.normal = -point.normal;
        collision.contacts.push_back(point);
      }
    }
    // Hooks run on the collider's object and then on its body's object. When both are the same
    // object the second slot stays null, so no component is called twice.
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    if (Rigidbody2D* body = self.attachedRigidbody(); body && &body->gameObject() != objects[0])
      objects[1] = &body->gameObject();
    for (GameObject* object : objects) {
      if (!object || !object->activeInHierarchy()) continue;
      for (Component* c : object->components()) {
        // Tested right before each call, as an earlier hook may have disabled this component.
        if (!c->isActiveAndEnabled()) continue;
        switch (event.kind) {
          case Event::Kind::kEnter:
            event.trigger ? c->OnTriggerEnter2D(other) : c->OnCollisionEnter2D(collision);
            break;
          case Event::Kind::kStay:
            event.trigger ? c->OnTriggerStay2D(other) : c->OnCollisionStay2D(collision);
            break;
          case Event::Kind::kExit:
            event.trigger ? c->OnTriggerExit2D(other) : c->OnCollisionExit2D(collision);
            break;
        }
      }
    }
  };
  deliver(*first, *second, true);
  // The first side's calls may have destroyed or disabled the second collider.
  first = event.first.get();
  second = event.second.get();
  if (!first || !second) return;
  // If the first side's hooks removed a collider, Remove has already sent the exit to both sides,
  // so this enter or stay is dropped.
  if (event.kind != Event::Kind::kExit && !state_->touching.contains(event.key)) return;
  deliver(*second, *first, false);
}

}  // namespace platform
