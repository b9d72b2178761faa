#pragma once

#include <cstdint>
#include <memory>

#include "platform/physics2d/edge_collider_2d.h"
#include "platform/render/material.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture2d.h"
#include "platform/scene/component.h"

namespace spindle {

// A level's target pattern as a scene-object template: the silhouette drawn as two sprite
// halves, and an edge collider whose points are the outline. The Turn stage shows copies of it
// over the blank as guides; the evaluation scores the carved outline against the template's
// collider points and places a copy beside the finished piece.
//
// Only the three references at the bottom are read at run time; the rest is authoring data.
// A copy (Scene::Instantiate) points its references at the copy's own renderers and collider.
class PatternContructor : public platform::Component {
 public:
  enum class Direction : int32_t { Right = 0, Left = 1 };

  Direction direction = Direction::Right;  // which way the pattern faces
  std::shared_ptr<platform::Sprite> sprite;
  std::shared_ptr<platform::Material> materialFull;     // the filled look
  std::shared_ptr<platform::Material> materialOutline;  // the outline look
  float width = 10;                                     // scene units
  float halfHeight = 4;                                 // scene units

  // The two halves: the stages swap their materials and drawing orders.
  platform::Ref<platform::SpriteRenderer> rendererTop;
  platform::Ref<platform::SpriteRenderer> rendererBot;
  // Its points are the outline, a closed polygon in the same local units as the wood's edge
  // collider (the evaluation compares the two point lists untransformed). The guide copies of
  // the Turn stage have it deactivated.
  platform::Ref<platform::EdgeCollider2D> edgeCollider2D;

  void VisitRefs(platform::RefVisitor& visit) override {
    visit(rendererTop, rendererBot, edgeCollider2D);
  }
};

}  // namespace spindle
