#pragma once

#include <vector>

#include "platform/render/particle_system.h"
#include "scenes/pattern_library.h"
#include "turning/chisel.h"
#include "turning/turning_mesh_projection_builder.h"
#include "turning/wood_shape_controller.h"

namespace platform {
class Camera;
class GameObject;
class Scene;
class Transform;
}  // namespace platform

namespace spindle {

// The lathe and what sits on it: the wood with its mesh and outline, the two chisels (square
// and round), the shavings, and the piece's silhouette shown beside the pattern.
struct Lathe {
  platform::GameObject* root = nullptr;
  WoodShapeController* wood = nullptr;
  std::vector<Chisel*> chisels;  // square, then round
  platform::ParticleSystem* peel = nullptr;
  platform::ParticleSystem* tinyPeel = nullptr;
  TurningMeshProjectionBuilder* projection = nullptr;
};

// Builds the lathe under `parent` (at the world origin, unrotated: the chisels work in world
// coordinates in the wood's plane). The chisels start inactive: the turning stage shows one.
Lathe BuildLathe(platform::Scene& scene, platform::Transform& parent, const BlankSize& blank);

// The main camera that frames the lathe, fitted to the screen's width, and the light and
// ambient the wood is shaded by. Both drivers look at the lathe through it.
platform::Camera* BuildLatheCamera(platform::Scene& scene, platform::Transform& top);

}  // namespace spindle
