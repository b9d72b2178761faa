#pragma once

namespace platform {
class Component;
}

namespace spindle {

// The size of one screen pixel in `object`'s own units under its scene's main camera, when
// that view is orthographic and its backend draws pixels; 0 when it cannot be judged (nothing
// drawn, a perspective view), and then the whole mesh is drawn.
float PixelInOwnUnits(const platform::Component& object);

}  // namespace spindle
