#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/component.h"
#include "turning/int_polygon.h"

namespace platform {
class Input;
}

namespace spindle {

class Sponge;
class WoodShapeController;

// The player's last strokes (a finger from down to up) on the wood in the Turn and Sponge
// stages, so that a slip can be taken back. Before each stroke it keeps what the stroke may
// change: the wood's integer polygon and which of the sponge's groups are sanded. No mesh is
// kept: the wood rebuilds its profile, collider and meshes from the polygon, and the sanded
// profile follows from the groups. A stroke that changed nothing takes no place in the history.
// Each stroke also keeps where its tool stood when it began, so that an undo can put the tool
// back there instead of leaving it inside wood it had cut away.
class StrokeHistory : public platform::Component {
 public:
  static constexpr size_t kDepth = 20;  // strokes that can be taken back

  // What a stroke may change.
  struct Step {
    std::optional<IntPolygon> polygon;
    std::vector<bool> sanded;  // per sponge group, in profile order
    bool operator==(const Step&) const = default;
  };

  // Scene data.
  platform::Ref<WoodShapeController> wood;
  platform::Ref<Sponge> sponge;

  // A tool's drag begins at `toolAt` (the tool's local position): the piece as it is now is
  // kept.
  void BeginStroke(glm::vec3 toolAt);
  // The tool has applied the last move of its drag (its contacts may still cut, in the same
  // physics step).
  void EndStroke() { inStroke_ = false; }
  // Brings back the piece as it was before the last stroke that changed it, and gives where
  // that stroke's tool began, for the stage to put its tool back. Nothing while a stroke is in
  // progress or when there is nothing to take back.
  std::optional<glm::vec3> Undo();
  // Forgets every stroke (a fresh blank, a new stage, a new level). The game has just put the
  // tool at `toolAt`: a stroke in progress is taken back to there.
  void Clear(glm::vec3 toolAt);

  // Strokes that can be taken back now.
  size_t depth() const;
  bool inStroke() const { return inStroke_; }
  // Memory the kept strokes hold, the one in progress too, in bytes (the polygons' points and
  // the sanded flags).
  size_t bytes() const;

  // Ctrl+Z, on a keyboard.
  static bool UndoKeyPressed(const platform::Input& input);

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(wood, sponge); }

 private:
  // The piece before a stroke, and where the stroke's tool began.
  struct Stroke {
    Step before;
    glm::vec3 toolAt{0.0f};
  };

  Step Capture() const;
  void Restore(const Step& step);
  // The ended stroke joins the history if it changed the piece.
  void Settle();

  std::deque<Stroke> steps_;       // oldest first
  std::optional<Stroke> pending_;  // the stroke in progress or just ended
  bool inStroke_ = false;
};

}  // namespace spindle
