#pragma once

#include <cstddef>
#include <optional>

#include "turning/int_polygon.h"
#include "turning/span_change.h"

namespace spindle {

// The wood's polygon minus a clip polygon, as the clipping library gives it. The library is
// handed both with x and y swapped, so that its sweep runs along the lathe axis: a cut's
// result then depends only on the wood within the cut's stretch of the axis, which is what
// lets CutInWindow take the same difference on that stretch alone.
ClipperLib::Paths WoodDifference(const IntPolygon& ring, const IntPolygon& clip);

// Cuts `clip` out of `ring` (in the wood's ring form) by taking WoodDifference on the window
// of the ring under the clip, closed along the axis, and splicing the result back: the ring
// becomes exactly the one ring WoodDifference would leave. Returns the ring vertices that
// changed. Returns nothing, and leaves the ring alone, when the window cannot stand for the
// whole ring: the cut parts the piece or chips it, the ring doubles back over the window's
// stretch of the axis, or the window would be the whole ring.
//
// `ordered` says that x never decreases along the ring (a piece without undercuts, as
// IsOrdered finds), which lets the window be found by bisection in the ring's length; the
// cut keeps it up to date.
std::optional<SpanChange> CutInWindow(IntPolygon& ring, const IntPolygon& clip, bool& ordered);
bool IsOrdered(const IntPolygon& ring);

}  // namespace spindle
