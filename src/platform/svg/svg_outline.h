#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// The closed shapes of an SVG drawing as polygons, in the drawing's user units with y down,
// their transforms applied and their curves and arcs flattened.
struct SvgOutline {
  std::vector<std::vector<glm::dvec2>> rings;  // one per closed sub-path, in document order
};

// Larger files are refused before they are read.
inline constexpr std::uintmax_t kSvgMaxFileBytes = 1u << 20;
// A drawing with a coordinate or arc radius beyond this, in its own units or once transformed,
// or whose curves flatten to more points than this, is refused.
inline constexpr double kSvgMaxCoordinate = 1e6;
inline constexpr std::size_t kSvgMaxPoints = 20000;

// Reads every closed sub-path of the element with id "pattern" in `file` (a shape, or a group
// and what it holds), or else of every shape the drawing draws. Curves are flattened to within
// `tolerance` × the larger side of their sub-path. Nothing outside the file is ever read: a
// reference to another file or address, or an entity declaration, is refused. On a fault returns
// null and one line in `error` saying why (without the file's name).
std::optional<SvgOutline> ReadSvgOutline(const std::filesystem::path& file, double tolerance,
                                         std::string& error);

}  // namespace platform
