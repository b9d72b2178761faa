#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "turning/int_polygon.h"
#include "turning/profile_bounds.h"
#include "turning/wood_difference.h"

namespace platform {
class EdgeCollider2D;
}

namespace spindle {

class Chisel;

// The wood on the lathe: the half cross-section of the turned solid as an integer polygon,
// cut by chisels, with the profile, the touchable edge collider and the change notifications
// derived from it. The lathe axis is the line y = b of the wood's local position (a, b); the
// solid lies below it.
//
// The polygon is kept in one ring form: it starts at its vertex of greatest y (least x among
// equals), runs counter-clockwise down the left end, along the outer profile and up the right
// end, and the closing segment runs along the axis. Its first and last vertices are thus a
// piece's two axis corners.
class WoodShapeController : public platform::Component {
 public:
  float width = 1;   // length of the blank along the axis
  float height = 1;  // radius of the blank
  int circumferenceSegmentCount = 50;
  platform::Ref<platform::EdgeCollider2D> edgeCollider2D;  // scene data

  float Width() const { return width; }
  float Height() const { return height; }
  int CircumferenceSegmentCount() const { return circumferenceSegmentCount; }

  // The profile: (x, radius) points from the left end's outer corner to the right end's.
  const std::vector<glm::vec2>& Edge() const { return edge_; }
  // The box Edge() spans, kept with it.
  const ProfileBounds& EdgeBounds() const { return bounds_; }
  // Replaces the profile (sanding) and rebuilds the collider; the polygon stays as it is.
  void SetEdge(const std::vector<glm::vec2>& profile);
  // The profile as the polygon gives it, without sanding; empty before the first blank.
  std::vector<glm::vec2> Points() const;
  const std::optional<IntPolygon>& polygon() const { return polygon_; }
  // What the latest shape update changed in Edge(), for subscribers that redo only that
  // stretch (indices into the profile); nothing when the whole profile may have changed.
  const std::optional<SpanChange>& lastProfileChange() const { return profileChange_; }
  // For a subscriber that keeps `seen`, the profile as of its last update: what changed in
  // Edge() since, and `seen` brought up to Edge(). Costs what the cut changed when the latest
  // update is the only one since and says what it changed; otherwise the two are compared.
  SpanChange ChangeSince(std::vector<glm::vec2>& seen) const;

  // A fresh blank at the wood's local position.
  void InitOrResetState();
  // Subtracts the chisel's swept polygon; pieces that no longer hold the longest stretch of
  // the axis fall away.
  void Clip(const Chisel& chisel);
  void Clip(const IntPolygon& clipPolygon);
  // Puts back a polygon kept earlier (undo): the profile, the collider and the meshes follow
  // it as after a cut, and nothing falls away.
  void Restore(std::optional<IntPolygon> polygon);
  // Extracts the profile from the polygon again, undoing sanding; the collider is kept.
  void ReverseSimplify();
  bool IsClear() const { return edge_.size() < 2; }

  // Subscribers of ShapeUpdateEvent run synchronously after every change, in the order they
  // subscribed; the returned id unsubscribes.
  int AddPostShapeChangeAction(std::function<void()> action);
  void RemovePostShapeChangeAction(int id);
  // Raised when a cut leaves nothing on the lathe; one callback, replaced by assignment.
  std::function<void()> ClearEvent;

  // Brings a ring from the clipping library into the ring form above.
  static void ToCanonicalRing(IntPolygon& ring);

  // Seconds a piece that fell off stays in the scene.
  static constexpr float kDetachedLifetime = 7.5f;
  // How a piece that comes off leaves: sideways away from the kept piece and a little up
  // (units per second), before it falls.
  static constexpr float kDetachedSideSpeed = 2.5f;
  static constexpr float kDetachedHopSpeed = 3.0f;

  void VisitRefs(platform::RefVisitor& visit) override { visit(edgeCollider2D); }

 private:
  // The whole-polygon cut: keeps the ring with the longest stretch of the axis and lets the
  // others fall away.
  void CutWhole(const IntPolygon& clipPolygon);
  void ExtractProfile();
  // Brings the profile up to date with a cut the polygon took in its window.
  void SpliceProfile(const SpanChange& ringChange);
  void RebuildCollider();
  // Collider point k: profile point k - 1 with y negated, between two on the axis below the
  // profile's ends.
  glm::vec2 ColliderPoint(size_t k) const;
  void RaiseShapeUpdate();
  platform::Routine CreateDetachedObject(IntPolygon piece, float direction);

  std::vector<glm::vec2> edge_;
  ProfileBounds bounds_;
  std::vector<glm::vec2> colliderPoints_;  // kept for its storage
  std::optional<IntPolygon> polygon_;
  std::optional<SpanChange> profileChange_;
  // Counts the profile's changes; the collider holds the profile as of the change it names
  // (none while it holds none, or something else).
  uint64_t edgeRevision_ = 0;
  std::optional<uint64_t> colliderRevision_;
  bool edgeIsPolygons_ = false;  // false while a sanded profile stands in for the polygon's
  bool ordered_ = true;          // x never decreases along the polygon (see CutInWindow)
  bool isClear_ = false;
  std::vector<std::pair<int, std::function<void()>>> shapeUpdateEvent_;
  int nextSubscription_ = 1;
};

}  // namespace spindle
