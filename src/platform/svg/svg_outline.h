#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// One closed shape of an SVG drawing as a polygon, in the drawing's user units with y down, its
// transforms applied and its curves and arcs flattened.
struct SvgOutline {
  std::string element;  // "path", "rect", "circle", …
  std::string id;       // empty when the element has none
  std::vector<glm::dvec2> points;
};

// Larger files are refused before they are read.
inline constexpr std::uintmax_t kSvgMaxFileBytes = 1u << 20;

// Reads the shape with id "pattern" from `file`, or else the first closed shape (the first
// closed sub-path of a path). Curves are flattened to within `tolerance` × the shape's larger
// side. Nothing outside the file is ever read: a reference to another file or address, or an
// entity declaration, is refused. On a fault returns null and one line in `error` saying why
// (without the file's name).
std::optional<SvgOutline> ReadSvgOutline(const std::filesystem::path& file, double tolerance,
                                         std::string& error);

}  // namespace platform
