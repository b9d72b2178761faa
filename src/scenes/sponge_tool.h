#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace spindle {

class Sponge;
class WoodShapeController;

// The sponge as the scene places it.
struct SpongeShape {
  glm::vec3 size{0.8f, 0.3f, 0.5f};    // the foam block's width, height and depth at creation
  glm::vec3 start{0.0f, -1.5f, 0.0f};  // its place in the lathe's plane
};

// Builds the sponge under `parent` (the lathe's plane, at the world origin): a dynamic body
// without gravity or rotation carrying a box of the block's width and height, the foam block
// on a child (it spins there), and the dust above the block's top, toward the camera. The
// sponge's fields keep their defaults except stdWidth, the block's width; the caller may tune
// the rest afterwards (they are read when used).
Sponge* BuildSponge(platform::Scene& scene, platform::Transform& parent, WoodShapeController& wood,
                    const SpongeShape& shape);

// The game's sponge for `wood`'s blank, sized and tuned to it: a foam block a little
// narrower than the blank is thick, below the piece's middle, with widths, tolerances and
// curves that show at that size.
Sponge* BuildLatheSponge(platform::Scene& scene, platform::Transform& parent,
                         WoodShapeController& wood);

}  // namespace spindle
