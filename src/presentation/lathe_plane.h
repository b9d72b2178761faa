#pragma once

#include <glm/vec2.hpp>

namespace platform {
class Camera;
}

namespace spindle {

// The one mapping between the screen and the lathe's plane (world z = 0, where the profile,
// the chisels, the sponge and the brush work). Every tool that follows a finger maps it here,
// so what the player sees under the finger is where the tool acts, whatever the camera.
namespace lathe_plane {

// The point of the plane under `pixel` (from the bottom-left), as `camera` sees it.
glm::vec2 FromScreen(const platform::Camera& camera, glm::vec2 pixel);
// The pixel at which `camera` shows the plane's `point`.
glm::vec2 ToScreen(const platform::Camera& camera, glm::vec2 point);

}  // namespace lathe_plane
}  // namespace spindle
