// Colliders' shapes into Box2D fixtures: welding, convex pieces, and an edge's chain pieces,
// of which a change of the wood's outline remakes only those it touches.

#include <algorithm>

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

// The extra vertices Box2D smooths a piece's end segments with: the neighbours along the
// edge, or a straight continuation at the edge's own ends.
b2Vec2 GhostBefore(const std::vector<glm::vec2>& points, size_t first) {
  if (first > 0) return ToB2(points[first - 1]);
  return ToB2(points[0] + (points[0] - points[1]));
}
b2Vec2 GhostAfter(const std::vector<glm::vec2>& points, size_t last) {
  const size_t n = points.size();
  if (last + 1 < n) return ToB2(points[last + 1]);
  return ToB2(points[n - 1] + (points[n - 1] - points[n - 2]));
}

size_t LastOfPiece(const ColliderState& state, size_t piece) {
  return piece + 1 < state.chainStarts.size() ? state.chainStarts[piece + 1]
                                              : state.chain.points.size() - 1;
}

b2Fixture* MakeChainPiece(ColliderState& state, const Collider2D& collider, size_t piece) {
  const size_t first = state.chainStarts[piece], last = LastOfPiece(state, piece);
  std::vector<b2Vec2> vertices;
  vertices.reserve(last - first + 1);
  for (size_t k = first; k <= last; ++k) vertices.push_back(ToB2(state.chain.points[k]));
  b2ChainShape chain;
  chain.CreateChain(vertices.data(), static_cast<int32>(vertices.size()),
                    GhostBefore(state.chain.points, first), GhostAfter(state.chain.points, last));
  const b2FixtureDef def = FixtureDef(collider, state, chain);
  return state.body->body->CreateFixture(&def);
}

// A kept piece beside remade ones may have new neighbours: only its ghost vertices change.
void RefreshGhosts(ColliderState& state, size_t piece) {
  auto& chain = static_cast<b2ChainShape&>(*state.fixtures[piece]->GetShape());
  chain.m_prevVertex = GhostBefore(state.chain.points, state.chainStarts[piece]);
  chain.m_nextVertex = GhostAfter(state.chain.points, LastOfPiece(state, piece));
}

// The edge as chain pieces of its weld, which `edit` changed: the pieces the change touched
// are made anew, the others and their contacts stay (Box2D makes the new pieces' contacts
// before the step's collisions, so a pair touching across a remade piece stays touching).
void BuildChain(ColliderState& state, const Collider2D& collider, const PointsEdit& edit) {
  const ChainPieces plan =
      PlanChainPieces(state.chainStarts, edit, state.chain.points.size(), kChainPieceSegments);
  const size_t oldCount = state.fixtures.size(), newCount = plan.starts.size();
  if (plan.keptFront == oldCount && newCount == oldCount) return;  // nothing changed
  b2Body& body = *state.body->body;
  for (size_t k = plan.keptFront; k + plan.keptBack < oldCount; ++k)
    body.DestroyFixture(state.fixtures[k]);
  std::vector<b2Fixture*> fixtures(newCount, nullptr);
  std::copy_n(state.fixtures.begin(), plan.keptFront, fixtures.begin());
  std::copy_n(state.fixtures.end() - static_cast<std::ptrdiff_t>(plan.keptBack), plan.keptBack,
              fixtures.end() - static_cast<std::ptrdiff_t>(plan.keptBack));
  state.fixtures = std::move(fixtures);
  state.chainStarts = plan.starts;
  for (size_t k = plan.keptFront; k + plan.keptBack < newCount; ++k)
    state.fixtures[k] = MakeChainPiece(state, collider, k);
  if (plan.keptFront > 0) RefreshGhosts(state, plan.keptFront - 1);
  if (plan.keptBack > 0) RefreshGhosts(state, newCount - plan.keptBack);
  state.body->massDirty = true;
}

}  // namespace

void DestroyFixtures(ColliderState& state) {
  for (b2Fixture* f : state.fixtures) f->GetBody()->DestroyFixture(f);
  if (!state.fixtures.empty() && state.body) state.body->massDirty = true;
  state.fixtures.clear();
  state.chain.points.clear();
  state.chain.from.clear();
  state.chainStarts.clear();
}

bool BuildFixtures(ColliderState& state, const ShapeSource& source, const char* typeName) {
  const Collider2D& collider = *state.component;
  // The plane's part of the transform.
  const ChainFrame frame{glm::vec2(state.builtToBody[0]), glm::vec2(state.builtToBody[1]),
                         glm::vec2(state.builtToBody[3]), source.offset};
  b2Body& body = *state.body->body;

  if (source.kind == ShapeSource::Kind::kChain) {
    // Pieces of another configuration, or fixtures that went with their body, start afresh.
    if (state.chainStarts.size() != state.fixtures.size() ||
        (!state.fixtures.empty() && (state.fixtures.front()->IsSensor() != collider.isTrigger ||
                                     state.fixtures.front()->GetFriction() != collider.friction)))
      DestroyFixtures(state);
    const PointsEdit edit =
        WeldChain(state.chain, source.chain, frame, source.edit, kChainWeldDistance);
    if (state.chain.points.size() < 2) {
      DestroyFixtures(state);  // too short to touch anything; not an error
      return true;
    }
    BuildChain(state, collider, edit);
    return true;
  }

  std::vector<glm::vec2> points(source.points.size());
  for (size_t i = 0; i < points.size(); ++i) points[i] = frame(source.points[i]);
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
