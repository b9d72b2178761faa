#pragma once

#include <memory>

#include "platform/core/object.h"
#include "platform/render/texture2d.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace spindle {

// Where the state-machine driver puts things at every level start. Scene data.
class LevelStartValueCache : public platform::Component {
 public:
  platform::Ref<platform::Transform> targetSpawnTransform;  // the wood piece's pose
  platform::Ref<platform::Transform> chiselSpawnTransform;  // the first chisel's position
  std::shared_ptr<platform::Texture2D> painterTexture;      // the brush image

  void VisitRefs(platform::RefVisitor& visit) override {
    visit(targetSpawnTransform);
    visit(chiselSpawnTransform);
  }
};

}  // namespace spindle
