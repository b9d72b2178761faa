#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "export/piece_solid.h"
#include "platform/render/mesh.h"
#include "platform/render/texture2d.h"

namespace spindle {

// What is exported of a finished piece.
struct FinishedPiece {
  std::vector<glm::vec2> profile;                // (x, radius) by increasing x, world units
  const platform::Mesh* mesh = nullptr;          // the lathe's mesh, for the textured model
  const platform::Texture2D* texture = nullptr;  // the painted wood in the mesh's layout
};

// Writes `<name>.obj`, `<name>.mtl`, `<name>.png`, `<name>.stl` (binary, millimetres) and
// `<name>-profile.json` ({"scale": millimetres per world unit, "points": [[x, r], …]}) into
// `folder`, creating it; all of them or none (see WriteFilesAtomically). The paths written go
// into `written`; on a fault `error` says what and nothing is left behind.
bool ExportPiece(const std::filesystem::path& folder, const std::string& name,
                 const FinishedPiece& piece, const PrintLayout& layout,
                 std::vector<std::filesystem::path>& written, std::string& error);

// `paint` laid over `skin` by its alpha, at the skin's size (either may be null: the other is
// used alone; both null: a plain wood colour).
platform::Texture2D PaintedWood(const platform::Texture2D* skin, const platform::Texture2D* paint);

}  // namespace spindle
