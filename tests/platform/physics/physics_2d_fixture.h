#pragma once

#include <string>
#include <vector>

#include "platform/physics2d/physics_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "support/engine_test.h"

namespace physics_test {

// What a contact hook saw: the hook, the other collider's object, and the physics step.
struct ContactRecord {
  std::string hook;  // "TriggerEnter", "TriggerStay", ..., "CollisionExit"
  std::string other;
  int step;
  platform::Collision2D collision;  // copied for collision hooks; pointers only for the call
};

// Counts physics steps: FixedUpdate runs exactly once in each.
class StepCounter : public platform::Component {
 public:
  int steps = 0;

 protected:
  void FixedUpdate() override { ++steps; }
};

// Writes down every contact hook its object gets.
class ContactLog : public platform::Component {
 public:
  explicit ContactLog(const StepCounter& counter) : counter_(&counter) {}
  std::vector<ContactRecord> records;

  int Count(const std::string& hook) const {
    int n = 0;
    for (const ContactRecord& r : records) n += r.hook == hook;
    return n;
  }
  std::vector<std::string> Hooks() const {
    std::vector<std::string> hooks;
    for (const ContactRecord& r : records) hooks.push_back(r.hook);
    return hooks;
  }

 protected:
  void OnTriggerEnter2D(platform::Collider2D& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay2D(platform::Collider2D& other) override { Add("TriggerStay", other); }
  void OnTriggerExit2D(platform::Collider2D& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter2D(const platform::Collision2D& c) override { Add("CollisionEnter", c); }
  void OnCollisionStay2D(const platform::Collision2D& c) override { Add("CollisionStay", c); }
  void OnCollisionExit2D(const platform::Collision2D& c) override { Add("CollisionExit", c); }

 private:
  void Add(const char* hook, platform::Collider2D& other) {
    records.push_back({hook, other.gameObject().name, counter_->steps, {}});
  }
  void Add(const char* hook, const platform::Collision2D& c) {
    records.push_back({hook, c.collider->gameObject().name, counter_->steps, c});
  }
  const StepCounter* counter_;
};

// Moves a body by `step` in each FixedUpdate, as the game's tools move themselves.
class StepMover : public platform::Component {
 public:
  glm::vec2 step{0.0f};

 protected:
  void FixedUpdate() override {
    auto* body = gameObject().GetComponent<platform::Rigidbody2D>();
    if (step != glm::vec2(0.0f)) body->SetPosition(body->position() + step);
  }
};

// The blank's outline as the wood gives it: down the left end, along the bottom, up the
// right end (counter-clockwise read as a polygon, so solid from outside).
inline std::vector<glm::vec2> BlankOutline() {
  return {{-0.5f, 0}, {-0.5f, -1}, {0.5f, -1}, {0.5f, 0}};
}

class Physics2DTest : public testing_support::EngineTest {
 protected:
  Physics2DTest() { counter = scene().CreateObject("counter")->AddComponent<StepCounter>(); }

  platform::EdgeCollider2D* MakeEdge(const std::string& name,
                                     const std::vector<glm::vec2>& points) {
    platform::GameObject* object = scene().CreateObject(name);
    auto* edge = object->AddComponent<platform::EdgeCollider2D>();
    edge->SetPoints(points);
    return edge;
  }

  // A square on a body, the way a chisel (a trigger) or the sponge (solid) is built.
  platform::GameObject* MakeSquare(const std::string& name, platform::RigidbodyType2D type,
                                   glm::vec2 position, float size, bool trigger) {
    platform::GameObject* object = scene().CreateObject(name);
    object->transform().SetPosition({position, 0});
    auto* body = object->AddComponent<platform::Rigidbody2D>();
    body->bodyType = type;
    body->gravityScale = 0;
    auto* box = object->AddComponent<platform::BoxCollider2D>();
    box->size = {size, size};
    box->isTrigger = trigger;
    return object;
  }

  // Runs frames of 1/60 s until `n` more physics steps have run (a frame has one or none).
  void Steps(int n) {
    const int target = counter->steps + n;
    while (counter->steps < target) Frames(1);
  }

  ContactLog* Log(platform::GameObject* object) {
    return object->AddComponent<ContactLog>(*counter);
  }

  platform::PhysicsWorld2D& world = engine->physics2d();
  StepCounter* counter = nullptr;
};

}  // namespace physics_test
