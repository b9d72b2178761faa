// Colliders' shapes into Box2D fixtures: welding, convex pieces, and rewriting an edge's
// chain in place so that its contacts survive a change of the wood's outline.

#include "platform/log/log.h"
#include "platform/physics2d/collider_2d.h"
#include "platform/physics2d/shape_geometry_2d.h"
#include "platform/physics2d/world_state_2d.h"

namespace platform::physics2d_detail {
namespace {

b2FixtureDef FixtureDef(const Collider2D& collider, const ColliderState& state,
                        const b2Shape& shape) {
  b2FixtureDef def;
  def.shape = &shape;
  def.density = 1;
  def.friction = collider.friction;
  def.restitution = 0;
  def.isSensor = collider.isTrigger;
  // Triggers take no part in Box2D's own contacts (whose sensor rules would miss a kinematic
  // chisel against the static wood); the world tests their overlaps itself after each step.
  if (collider.isTrigger) def.filter.maskBits = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&state);
  return def;
}

void MakeChain(const std::vector<glm::vec2>& points, b2ChainShape& chain) {
  std::vector<b2Vec2> vertices(points.size());
  for (size_t i = 0; i < points.size(); ++i) vertices[i] = ToB2(points[i]);
  const b2Vec2 prev = vertices.front() + (vertices.front() - vertices[1]);
  const b2Vec2 next = vertices.back() + (vertices.back() - vertices[vertices.size() - 2]);
  chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()), prev, next);
}

// Same vertex count: overwrite the chain's vertices and re-sync the proxies. Box2D keeps the
// per-segment contacts, where destroying the fixture would end them all.
bool RewriteChainInPlace(ColliderState& state, const Collider2D& collider,
                         const std::vector<glm::vec2>& points) {
  if (state.fixtures.size() != 1) return false;
  b2Fixture& fixture = *state.fixtures.front();
  if (fixture.GetType() != b2Shape::e_chain || fixture.IsSensor() != collider.isTrigger ||
      fixture.GetFriction() != collider.friction)
    return false;
  auto& chain = static_cast<b2ChainShape&>(*fixture.GetShape());
  if (chain.m_count != static_cast<int32>(points.size())) return false;
  for (size_t i = 0; i < points.size(); ++i) chain.m_vertices[i] = ToB2(points[i]);
  const size_t n = points.size();
  chain.m_prevVertex = chain.m_vertices[0] + (chain.m_vertices[0] - chain.m_vertices[1]);
  chain.m_nextVertex =
      chain.m_vertices[n - 1] + (chain.m_vertices[n - 1] - chain.m_vertices[n - 2]);
  b2Body& body = *fixture.GetBody();
  body.SetTransform(body.GetPosition(), body.GetAngle());  // recomputes the segments' boxes
  return true;
}

}  // namespace

void DestroyFixtures(ColliderState& state) {
  for (b2Fixture* f : state.fixtures) f->GetBody()->DestroyFixture(f);
  if (!state.fixtures.empty() && state.body) state.body->massDirty = true;
  state.fixtures.clear();
}

bool BuildFixtures(ColliderState& state, const ShapeSource& source, const char* typeName) {
  const Collider2D& collider = *state.component;
  std::vector<glm::vec2> points(source.points.size());
  for (size_t i = 0; i < points.size(); ++i)
    points[i] = glm::vec2(state.builtToBody * glm::vec4(source.points[i], 0, 1));
  b2Body& body = *state.body->body;

  if (source.kind == ShapeSource::Kind::kChain) {
    std::vector<glm::vec2> welded;
    WeldChain(points, kChainWeldDistance, welded);
    if (welded.size() < 2) {
      DestroyFixtures(state);  // too short to touch anything; not an error
      return true;
    }
    if (RewriteChainInPlace(state, collider, welded)) return true;
    DestroyFixtures(state);
    b2ChainShape chain;
    MakeChain(welded, chain);
    const b2FixtureDef def = FixtureDef(collider, state, chain);
    state.fixtures.push_back(body.CreateFixture(&def));
    state.body->massDirty = true;
    return true;
  }

  std::vector<std::vector<glm::vec2>> pieces;
  const ConvexResult result = SplitConvex(points, kMaxPolygonVertices, pieces);
  DestroyFixtures(state);
  if (result != ConvexResult::kOk) {
    Log::Error("{} on '{}': the outline {}; it has no physics shape", typeName, collider.name(),
               Describe(result));
    return false;
  }
  for (const auto& piece : pieces) {
    b2Vec2 vertices[kMaxPolygonVertices];
    for (size_t i = 0; i < piece.size(); ++i) vertices[i] = ToB2(piece[i]);
    b2PolygonShape polygon;
    polygon.Set(vertices, static_cast<int32>(piece.size()));
    const b2FixtureDef def = FixtureDef(collider, state, polygon);
    state.fixtures.push_back(body.CreateFixture(&def));
  }
  state.body->massDirty = true;
  return true;
}

}  // namespace platform::physics2d_detail
