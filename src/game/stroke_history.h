#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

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

  // A tool's drag begins: the piece as it is now is kept.
  void BeginStroke();
  // The tool has applied the last move of its drag (its contacts may still cut, in the same
  // physics step).
  void EndStroke() { inStroke_ = false; }
  // Brings back the piece as it was before the last stroke that changed it. Nothing while a
  // stroke is in progress or when there is nothing to take back; true when something changed.
  bool Undo();
  // Forgets every stroke (a fresh blank, a new stage, a new level).
  void Clear();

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
  Step Capture() const;
  void Restore(const Step& step);
  // The ended stroke joins the history if it changed the piece.
  void Settle();

  std::deque<Step> steps_;       // oldest first
  std::optional<Step> pending_;  // before the stroke in progress or just ended
  bool inStroke_ = false;
};

}  // namespace spindle
