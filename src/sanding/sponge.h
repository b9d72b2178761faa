#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "presentation/touch_drag.h"
#include "sanding/sponge_groups.h"
#include "turning/bounding_box.h"

namespace platform {
class BoxCollider2D;
class Camera;
class MeshRenderer;
class ParticleSystem;
class RectTransform;
class Rigidbody2D;
}  // namespace platform

namespace spindle {

class StrokeHistory;
class WoodShapeController;

// The sponge the player rubs along the carved piece from below. It is a solid box driven by
// velocity, so the physics stops it at the wood's outline and lets it slide along; each step
// it moves in contact, the significant points of the profile under it are sanded for good and
// the wood takes the smoothed profile. Its mesh spins while it touches the wood and dust
// follows the contact point.
class Sponge : public platform::Component {
 public:
  using SpongeGroup = spindle::SpongeGroup;

  static constexpr float kMaxDrag = 1;        // world units a drag may move it per frame
  static constexpr float kReach = 0.05f;      // how far past its rectangle it sands
  static constexpr float kTopSpin = 1800;     // degrees per second
  static constexpr float kSpinUp = 20000;     // degrees per second², while touching
  static constexpr float kSpinDown = -8000;   // degrees per second², after it leaves
  static constexpr float kAboveAxis = 0.01f;  // how far its top may rise above the axis

  // Scene data.
  platform::Ref<WoodShapeController> woodShapeController;
  platform::Ref<platform::MeshRenderer> meshRenderer;      // on a child; scaled and spun
  platform::Ref<platform::ParticleSystem> particleSystem;  // the dust
  platform::Ref<platform::Rigidbody2D> rigidbody2D;
  platform::Ref<platform::BoxCollider2D> boxCollider2D;
  platform::Ref<StrokeHistory> history;  // told where each rub begins and ends
  // The part of the screen the sponge is kept in (none: it may go anywhere).
  platform::Ref<platform::RectTransform> grabArea;
  float simplifyTolerance = 0.015f;
  float smoothTolerance = 0.03f;
  int smoothSegment = 4;
  float maxWidth = 1;      // the widest sponge (slider at 1)
  float minWidth = 0.25f;  // the narrowest (slider at 0)
  float stdWidth = 0.8f;   // the mesh's width at its scale at creation

  // The four corners of the sponge's rectangle (world), from the lower-left clockwise, and
  // the rectangle grown by kReach: what a sanding pass reaches.
  std::vector<glm::vec2> points;
  BoundingBox bound;
  // Measured at creation.
  float stdScale = 1;                      // the mesh object's local x scale
  platform::Ref<platform::Camera> camera;  // the main camera, whose screen the finger is on
  glm::vec2 size{0.0f};                    // the mesh's width and height at rest
  glm::vec3 particleOffset{0.0f};          // from the middle of the box's top to the dust
  float boxColliderEdgeOffset = 0;         // half of how much wider the mesh is than the box
  float clampPositionY = 0;                // the highest the sponge's position may go

  TouchDrag drag;
  std::vector<SpongeGroup> spongeGroups;  // in profile order, from the last Prepare
  glm::vec2 move{0.0f};                   // drag gathered since the last physics step
  bool checkCollision = false;            // a move awaits its sanding pass
  bool clearMove = false;                 // the body has been stopped after the last move
  float rotateSpeed = 0;                  // the mesh's spin, degrees per second
  float rotateAcceleration = 0;

  // Builds the groups from the wood's profile of now, none sanded (none at all without a
  // profile, so that no earlier piece's profile can come back). Called when the Sponge stage
  // starts, after the sponge is placed.
  void Prepare();
  // The mesh, the box and the rectangle take `width` (world units) at once.
  void SetSize(float width);
  // The rectangle and its reach around `origin`.
  void UpdatePoints(glm::vec2 origin);

  int spongedCount() const;
  // Which groups are sanded, in profile order; setting them gives the wood their profile.
  std::vector<bool> Sanded() const;
  void SetSanded(const std::vector<bool>& sanded);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(woodShapeController, meshRenderer, particleSystem, rigidbody2D, boxCollider2D, history,
          grabArea, camera);
  }
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnCollisionEnter2D(const platform::Collision2D& collision) override;
  void OnCollisionStay2D(const platform::Collision2D& collision) override;
  void OnCollisionExit2D(const platform::Collision2D& collision) override;

 private:
  // The mesh's width and height as placed, without its spin.
  glm::vec2 MeshSize() const;
  bool IsWood(const platform::Collision2D& collision) const;
  void Sand();

  void ApplySanded();

  std::vector<glm::vec2> sanded_;  // the profile handed to the wood, kept for its storage
  bool strokeOpen_ = false;        // the history awaits the end of a rub
};

}  // namespace spindle
