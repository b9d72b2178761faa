/*
 * Holds the wood as an integer polygon and keeps a float profile, an edge collider and a list of
 * subscribers in step with it. A cut changes polygon_ first, then edge_ with its bounds_, then the
 * collider, and notifies last, so subscribers read finished state. A cut that fits CutInWindow
 * sends a SpanChange down that path and each stage redoes only that stretch; other changes clear
 * profileChange_, and the stages then work on the whole profile. The two revision counters tell
 * whether the collider is exactly one profile change behind, the one case where it may be spliced.
 */
#include "turning/wood_shape_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/physics3d/rigidbody_3d.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "turning/chisel.h"
#include "turning/turning_mesh_builder.h"
#include "turning/vector_ex.h"

namespace spindle {
namespace {

// Zero counts as positive, so a falling piece always gets a side to leave by.
float Sign(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

// The profile of a ring in the canonical form: its vertices 1 … count − 2, y negated.
void ProfileOf(const IntPolygon& ring, std::vector<glm::vec2>& out) {
  out.clear();
  // Written as k + 1 < size because size - 1 would wrap round on an empty ring. A ring of fewer
  // than three vertices gives no points.
  for (size_t k = 1; k + 1 < ring.size(); ++k) {
    const glm::vec2 p = VectorEx::ToVector2(ring[k]);
    out.emplace_back(p.x, -p.y);
  }
}

}  // namespace

void WoodShapeController::ToCanonicalRing(IntPolygon& ring) {
  if (ring.empty()) return;
  if (!ClipperLib::Orientation(ring)) std::reverse(ring.begin(), ring.end());
  auto start = std::min_element(ring.begin(), ring.end(), [](const IntPoint& a, const IntPoint& b) {
    return a.Y != b.Y ? a.Y > b.Y : a.X < b.X;
  });
  // Only the starting vertex moves; the cyclic order, and with it the counter-clockwise run set
  // above, stays.
  std::rotate(ring.begin(), start, ring.end());
}

void WoodShapeController::InitOrResetState() {
  if (edgeCollider2D) edgeCollider2D->gameObject().SetActive(true);
  const glm::vec3 local = transform().localPosition();
  const float a = local.x, b = local.y;
  // The corners are listed in ring form already: axis left, outer left, outer right, axis right.
  // Their x never falls along the way, which is why ordered_ can be set without calling IsOrdered.
  polygon_ = IntPolygon{VectorEx::ToVector2i(glm::vec2(a - width / 2, b)),
                        VectorEx::ToVector2i(glm::vec2(a - width / 2, b - height)),
                        VectorEx::ToVector2i(glm::vec2(a + width / 2, b - height)),
                        VectorEx::ToVector2i(glm::vec2(a + width / 2, b))};
  ordered_ = true;
  ExtractProfile();
  RebuildCollider();
  RaiseShapeUpdate();
}

void WoodShapeController::Clip(const Chisel& chisel) {
  Clip(chisel.Polygon());
}

void WoodShapeController::Clip(const IntPolygon& clipPolygon) {
  if (!polygon_) return;
  if (std::optional<SpanChange> change = CutInWindow(*polygon_, clipPolygon, ordered_)) {
    // Splicing needs edge_ to match the ring point for point. A sanded profile does not, so the
    // first cut after SetEdge extracts afresh and the sanding is lost. A ring down to three
    // vertices also goes to ExtractProfile, which sets isClear_.
    if (edgeIsPolygons_ && polygon_->size() > 3)
      SpliceProfile(*change);
    else
      ExtractProfile();
  } else {
    CutWhole(clipPolygon);
    ExtractProfile();
  }
  RebuildCollider();
  RaiseShapeUpdate();
  if (isClear_ && ClearEvent) ClearEvent();
}

// Keeps one ring of the result and hands each other ring to a falling piece. With an empty result
// polygon_ stays empty, which ExtractProfile then reads as cleared.
void WoodShapeController::CutWhole(const IntPolygon& clipPolygon) {
  ClipperLib::Paths solution = WoodDifference(*polygon_, clipPolygon);
  polygon_.reset();
  std::optional<IntPolygon> kept;
  // Below any possible extent, so the first ring is always taken and `kept` holds a value before
  // it is read further down.
  float best = -1;
  for (IntPolygon& ring : solution) {
    ToCanonicalRing(ring);
    const float firstX = VectorEx::ToVector2(ring.front()).x;
    // In ring form the first and last vertices are the axis corners, so this is the length held on
    // the axis. Rings over 0 to 3 and 4 to 9 have extents 3 and 5: the second replaces the first,
    // which leaves with Sign(0 - 4) = -1, to the left.
    const float extent = std::fabs(firstX - VectorEx::ToVector2(ring.back()).x);
    // On equal extents the left ring stays, whatever order the library gives them in.
    if (extent > best || (extent == best && ring.front().X < kept->front().X)) {
      if (kept)
        StartRoutine(
            CreateDetachedObject(*kept, Sign(VectorEx::ToVector2(kept->front()).x - firstX)));
      kept = std::move(ring);
      best = extent;
    } else {
      StartRoutine(CreateDetachedObject(ring, Sign(firstX - VectorEx::ToVector2(kept->front()).x)));
    }
  }
  polygon_ = std::move(kept);
  ordered_ = polygon_ && IsOrdered(*polygon_);
}

void WoodShapeController::Restore(std::optional<IntPolygon> polygon) {
  polygon_ = std::move(polygon);
  // A polygon put back carries no record of its order, so it is checked again; CutInWindow relies
  // on the flag to bisect.
  ordered_ = polygon_ && IsOrdered(*polygon_);
  ExtractProfile();
  RebuildCollider();
  RaiseShapeUpdate();
}

void WoodShapeController::SetEdge(const std::vector<glm::vec2>& profile) {
  edge_.assign(profile.begin(), profile.end());
  bounds_ = ProfileBounds::Of(edge_);
  edgeIsPolygons_ = false;
  // No stretch is known for a replaced profile; leaving an older change here would make the
  // collider and ChangeSince splice the wrong points.
  profileChange_.reset();
  ++edgeRevision_;
  RebuildCollider();
  RaiseShapeUpdate();
}

std::vector<glm::vec2> WoodShapeController::Points() const {
  std::vector<glm::vec2> points;
  if (polygon_) ProfileOf(*polygon_, points);
  return points;
}

// As the collider is skipped while edgeRevision_ moves on, the next RebuildCollider finds it more
// than one change behind and sets all its points anew.
void WoodShapeController::ReverseSimplify() {
  ExtractProfile();
  RaiseShapeUpdate();
}

int WoodShapeController::AddPostShapeChangeAction(std::function<void()> action) {
  shapeUpdateEvent_.emplace_back(nextSubscription_, std::move(action));
  return nextSubscription_++;
}

void WoodShapeController::RemovePostShapeChangeAction(int id) {
  std::erase_if(shapeUpdateEvent_, [id](const auto& s) { return s.first == id; });
}

void WoodShapeController::SpliceProfile(const SpanChange& ringChange) {
  // Profile point k is ring vertex k + 1; a cut in the window keeps both of the ring's ends.
  SpanChange change = ringChange;
  // An empty change may start at 0, where the decrement would wrap round.
  if (change.removed == 0 && change.inserted == 0)
    change.first = 0;
  else
    --change.first;
  // Asked before Resize, while the old points are still in the list. If one of those removed lay
  // on the box's border the box may shrink and is measured again; otherwise adding the new points
  // is enough.
  const bool narrower = bounds_.Touches({edge_.data() + change.first, change.removed});
  change.Resize(edge_);
  // A ring change at 5 with 2 removed and 3 inserted becomes profile points 4 to 6, read from ring
  // vertices 5 to 7.
  for (size_t k = 0; k < change.inserted; ++k) {
    const glm::vec2 p = VectorEx::ToVector2((*polygon_)[ringChange.first + k]);
    edge_[change.first + k] = {p.x, -p.y};
  }
  if (narrower)
    bounds_ = ProfileBounds::Of(edge_);
  else
    bounds_.Add({edge_.data() + change.first, change.inserted});
  profileChange_ = change;
  ++edgeRevision_;
}

SpanChange WoodShapeController::ChangeSince(std::vector<glm::vec2>& seen) const {
  SpanChange change;
  // The recorded change fits when it turns the length of `seen` into that of edge_: 10 points with
  // 2 removed and 3 inserted must give 11. The oldEnd test comes first so that the subtraction
  // cannot go below zero.
  if (profileChange_ && profileChange_->oldEnd() <= seen.size() &&
      seen.size() - profileChange_->removed + profileChange_->inserted == edge_.size()) {
    change = *profileChange_;
    change.Apply(seen, edge_);
  } else {
    // Compared before the assignment overwrites the old points.
    change = SpanChange::Between(seen, edge_);
    seen.assign(edge_.begin(), edge_.end());
  }
  return change;
}

void WoodShapeController::ExtractProfile() {
  edgeIsPolygons_ = true;
  profileChange_.reset();
  ++edgeRevision_;
  if (polygon_ && polygon_->size() > 3) {
    ProfileOf(*polygon_, edge_);  // reuses the list's storage
    isClear_ = false;
  } else {
    edge_.clear();
    isClear_ = true;  // a kept triangle counts as cleared
  }
  bounds_ = ProfileBounds::Of(edge_);
}

// Needs a profile that is not empty. Two profile points give four collider points, 0 and 3 being
// those on the axis.
glm::vec2 WoodShapeController::ColliderPoint(size_t k) const {
  if (k == 0) return {edge_.front().x, 0.0f};
  if (k > edge_.size()) return {edge_.back().x, 0.0f};
  return {edge_[k - 1].x, -edge_[k - 1].y};
}

void WoodShapeController::RebuildCollider() {
  if (!edgeCollider2D) return;
  if (isClear_) {
    edgeCollider2D->gameObject().SetActive(false);
    // Forgetting the revision makes the next rebuild a full one.
    colliderRevision_.reset();
    return;
  }
  edgeCollider2D->gameObject().SetActive(true);
  std::vector<glm::vec2>& points = colliderPoints_;
  // The collider must hold the previous revision and have the old profile's length plus two: with
  // 11 points now, 2 removed and 3 inserted, that is 11 + 2 - 3 + 2 = 12.
  const bool followsOneChange = profileChange_ && colliderRevision_ &&
                                *colliderRevision_ + 1 == edgeRevision_ &&
                                static_cast<size_t>(edgeCollider2D->pointCount()) ==
                                    edge_.size() + profileChange_->removed -
                                        profileChange_->inserted + 2;
  colliderRevision_ = edgeRevision_;
  if (!followsOneChange) {
    points.resize(edge_.size() + 2);
    for (size_t k = 0; k < points.size(); ++k) points[k] = ColliderPoint(k);
    edgeCollider2D->SetPoints(points);
    return;
  }
  // The changed profile points' stretch, and the axis points below the ends when those moved.
  const SpanChange& change = *profileChange_;
  if (change.empty()) return;
  // Profile point k is collider point k + 1, and an axis point joins in when its neighbour
  // changed. If 10 points lose the last 2 and gain 1, collider points 9 to 11 give way to two new
  // ones, leaving 11.
  const size_t first = change.first == 0 ? 0 : change.first + 1;
  const size_t atEnd = change.newEnd() == edge_.size() ? 1 : 0;
  const size_t newEnd = change.newEnd() + 1 + atEnd, oldEnd = change.oldEnd() + 1 + atEnd;
  points.resize(newEnd - first);
  for (size_t k = first; k < newEnd; ++k) points[k - first] = ColliderPoint(k);
  edgeCollider2D->SplicePoints(first, oldEnd - first, points);
}

// A subscriber that leaves during the round is still called in it, and one that joins waits for
// the next.
void WoodShapeController::RaiseShapeUpdate() {
  const auto subscribers = shapeUpdateEvent_;  // a subscriber may subscribe or leave
  for (const auto& [id, action] : subscribers)
    if (action) action();
}

// The ring is taken by value because the routine outlives the loop in CutWhole that passes it.
platform::Routine WoodShapeController::CreateDetachedObject(IntPolygon piece, float direction) {
  platform::Scene& scene = engine().scene();
  platform::GameObject* object = scene.CreateObject("DetachedSubject");
  object->transform().SetLocalPosition(transform().localPosition());
  object->transform().SetLocalRotation(transform().localRotation());
  auto* filter = object->AddComponent<platform::MeshFilter>();
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  if (auto* woodRenderer = gameObject().GetComponent<platform::MeshRenderer>())
    renderer->sharedMaterial = woodRenderer->sharedMaterial;
  std::vector<glm::vec2> profile;
  ProfileOf(piece, profile);
  filter->sharedMesh = std::make_shared<platform::Mesh>();
  const glm::vec3 local = transform().localPosition();
  TurningMeshBuilder::BuildMesh(*filter->sharedMesh, profile, {local.x, local.y}, width, height,
                                circumferenceSegmentCount);
  // The piece hops off its own side, still spinning, tips over and falls out of the picture
  // under gravity: a second and a half in view, so the player sees it go.
  auto* body = object->AddComponent<platform::Rigidbody3D>();
  body->AddRelativeTorque({1000, 0, 0});
  body->AddTorque({0, 0, -direction * 250});
  body->SetVelocity({direction * kDetachedSideSpeed, kDetachedHopSpeed, 0});
  platform::Ref<platform::GameObject> piece3d(object);
  co_await platform::NextFrame{};

  float accumulated = 0;
  // Time is added after the test, so the piece goes on the first frame that finds the full
  // lifetime already reached. The loop also ends if the reference no longer holds the object.
  while (piece3d) {
    if (accumulated >= kDetachedLifetime) {
      scene.Destroy(piece3d.get());
      co_return;
    }
    accumulated += engine().time().deltaTime();
    co_await platform::NextFrame{};
  }
}

}  // namespace spindle
