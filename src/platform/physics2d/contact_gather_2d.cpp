// Which pairs of colliders touch after a step: solid pairs from Box2D's touching contacts
// (one per chain segment, merged per pair), trigger pairs from our own overlap tests.

#include <algorithm>

#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/world_state_2d.h"

namespace platform::physics2d_detail {
namespace {

Touching& Entry(TouchingMap& map, ColliderState& a, ColliderState& b, bool trigger) {
  Touching& t = map[KeyOf(a, b)];
  if (!t.first) {
    t.first = a.id < b.id ? &a : &b;
    t.second = a.id < b.id ? &b : &a;
    t.trigger = trigger;
  }
  return t;
}

void GatherSolid(b2World& world, TouchingMap& out) {
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    ColliderState* a = StateOf(c->GetFixtureA());
    ColliderState* b = StateOf(c->GetFixtureB());
    Touching& t = Entry(out, *a, *b, false);
    b2WorldManifold manifold;
    c->GetWorldManifold(&manifold);
    // Box2D's normal points from A to B; ours from `second` toward `first`.
    const glm::vec2 normal = ToGlm(t.first == a ? -manifold.normal : manifold.normal);
    const bool aFirst = t.first == a;
    // Segment indices along each collider's whole edge, across its chain pieces.
    const int segmentA = FirstSegmentOf(*a, c->GetFixtureA()) + c->GetChildIndexA();
    const int segmentB = FirstSegmentOf(*b, c->GetFixtureB()) + c->GetChildIndexB();
    for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
      TouchContact contact;
      contact.point = {ToGlm(manifold.points[i]), normal, manifold.separations[i]};
      contact.childA = aFirst ? segmentA : segmentB;
      contact.childB = aFirst ? segmentB : segmentA;
      t.contacts.push_back(contact);
    }
  }
  for (auto& [key, t] : out)
    std::stable_sort(t.contacts.begin(), t.contacts.end(),
                     [](const TouchContact& l, const TouchContact& r) {
                       return std::tie(l.childA, l.childB) < std::tie(r.childA, r.childB);
                     });
}

// Finds what one child of a trigger's fixture overlaps, through the broad-phase tree.
class TriggerQuery {
 public:
  // `anything`: the fixture is a trigger and pairs with whatever it overlaps; otherwise it
  // pairs only with static triggers (moving ones find it themselves).
  TriggerQuery(const b2BroadPhase& broadPhase, b2Fixture& fixture, int child, bool anything,
               TouchingMap& out)
      : broadPhase_(broadPhase), fixture_(fixture), child_(child), anything_(anything), out_(out) {}

  bool QueryCallback(int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
    b2Fixture& other = *proxy->fixture;
    const b2Body& bodyA = *fixture_.GetBody();
    const b2Body& bodyB = *other.GetBody();
    if (&bodyA == &bodyB) return true;
    ColliderState& self = *StateOf(&fixture_);
    ColliderState& found = *StateOf(&other);
    if (!anything_ && !(found.builtTrigger && bodyB.GetType() == b2_staticBody)) return true;
    if (out_.contains(KeyOf(self, found))) return true;  // already known to touch
    if (b2TestOverlap(fixture_.GetShape(), child_, other.GetShape(), proxy->childIndex,
                      bodyA.GetTransform(), bodyB.GetTransform()))
      Entry(out_, self, found, true);
    return true;
  }

 private:
  const b2BroadPhase& broadPhase_;
  b2Fixture& fixture_;
  int child_;
  bool anything_;
  TouchingMap& out_;
};

// A pair needs a collider that moves, so the search starts from those: a moving trigger looks
// for anything it overlaps, a moving solid for the triggers that stand still. A trigger that
// stands still (a pattern's outline along the wood) never looks through the static edges
// beside it.
void GatherTriggers(const WorldState& state, TouchingMap& out) {
  const b2BroadPhase& broadPhase = state.world.GetContactManager().m_broadPhase;
  for (const auto& collider : state.colliders) {
    for (b2Fixture* fixture : collider->fixtures) {
      if (fixture->GetBody()->GetType() == b2_staticBody) continue;
      const b2Transform& xf = fixture->GetBody()->GetTransform();
      for (int child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, xf, child);
        TriggerQuery query(broadPhase, *fixture, child, collider->builtTrigger, out);
        broadPhase.Query(&query, box);
      }
    }
  }
}

}  // namespace

void GatherTouching(WorldState& state, TouchingMap& out) {
  out.clear();
  GatherSolid(state.world, out);
  GatherTriggers(state, out);
}

}  // namespace platform::physics2d_detail
