#pragma once

#include <string>

#include "export/piece_solid.h"

namespace spindle {

// `mesh` as a binary STL file: an 80-byte header holding `name`, the triangle count, then each
// triangle's unit normal and three corners as little-endian floats.
std::string BinaryStl(const TriangleMesh& mesh, const std::string& name);

}  // namespace spindle
