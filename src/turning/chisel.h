#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"
#include "presentation/touch_drag.h"
#include "turning/int_polygon.h"

namespace platform {
class Camera;
class ParticleSystem;
class PolygonCollider2D;
class RectTransform;
class Rigidbody2D;
}  // namespace platform

namespace spindle {

class StrokeHistory;
class WoodShapeController;

// A chisel the player drags with one finger below the spinning wood. Each physics step with a
// move, it builds the area its outline swept and, while it touches the wood, cuts that area
// away. The drag is throttled hard in contact, so cutting is slow and precise while free
// movement is fast.
class Chisel : public platform::Component {
 public:
  // Drag limits in world units per second (per second, not per frame, so that a 120 Hz screen
  // cuts no faster than a 60 Hz one): a unit a frame at 60 Hz when free, a hundredth in contact.
  static constexpr float kFreeSpeed = 60.0f;
  static constexpr float kContactSpeed = 0.6f;
  // Seconds of cutting pace that frames leave unused carry over to the next ones. A finger's
  // reports come in bursts, a few frames apart: without the carry each burst is cut to one
  // frame's pace, which loses more of a slow drag the higher the frame rate.
  static constexpr float kPaceCarry = 0.1f;
  static constexpr float kParticleLinger = 0.5f;

  platform::Ref<platform::PolygonCollider2D> polygonCollider2D;  // found at start
  platform::Ref<WoodShapeController> subject;                    // scene data
  std::vector<glm::vec2> basePolygon;  // the outline in local space, convex, counter-clockwise
  IntPolygon clipPolygon;              // the area swept by the last move
  float clampPositionY = 0;            // the highest the chisel's position may go
  TouchDrag drag;
  platform::Ref<StrokeHistory> history;  // told where each stroke begins and ends
  platform::Ref<platform::Camera> mainCamera;  // maps the finger onto the lathe plane
  // Scene data: the part of the screen the blade is kept in (none: it may go anywhere).
  platform::Ref<platform::RectTransform> grabArea;
  platform::Ref<platform::Rigidbody2D> rigidbody2D;
  float particleTime = 0;
  bool particleIsPlaying = false;
  bool isContact = false;
  float speed = kFreeSpeed;                              // fastest drag, units per second
  platform::Ref<platform::ParticleSystem> particlePeel;  // set by the turning stage
  glm::vec2 move{0.0f};  // drag gathered since the last physics step
  bool checkCollision = false;

  const IntPolygon& Polygon() const { return clipPolygon; }
  // The hull of the outline at `begin` and at `end` (n + 2 points for a real move).
  void BuildClipPolygon(glm::vec2 begin, glm::vec2 end);

  // True when the outline is convex and counter-clockwise (y up), as the swept area needs.
  static bool IsConvexCounterClockwise(const std::vector<glm::vec2>& outline);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(polygonCollider2D, subject, mainCamera, grabArea, rigidbody2D, particlePeel, history);
  }
  void Start() override;
  // A put-away chisel holds no contact and no drag: it is not told when the wood's trigger
  // pair ends while its object is inactive, and must not come back throttled.
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;
  void OnTriggerStay2D(platform::Collider2D& other) override;
  void OnTriggerExit2D(platform::Collider2D& other) override;

 private:
  void PlayParticles();
  void StopParticles();

  bool strokeOpen_ = false;  // the history awaits the end of a stroke
  float pace_ = 0;           // how far the drag may still move the blade this frame
};

}  // namespace spindle
