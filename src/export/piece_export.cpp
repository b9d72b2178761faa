/*
 * Turns a finished piece into a set of files that share one base name. ExportPiece first builds
 * the contents in memory: the print solid and the profile JSON from the profile, the PNG from the
 * texture and, when there is a mesh, the OBJ. It then passes the whole list to one atomic write.
 * One millimetre scale serves the profile and the model. PaintedWood also runs earlier, in the
 * exporter, to blend skin and paint into the texture given here.
 */
#include "export/piece_export.h"

#include <algorithm>

#include <fmt/format.h>

#include "export/obj_file.h"
#include "export/stl_file.h"
#include "platform/files/atomic_files.h"
#include "platform/files/private_folder.h"
#include "platform/render/graphics.h"

namespace spindle {
namespace {

// Nine significant digits are enough for a float to be read back unchanged.
std::string ProfileJson(const std::vector<glm::vec2>& profile, float scale) {
  std::string out = fmt::format("{{\"scale\": {:.9g}, \"points\": [", scale);
  for (size_t i = 0; i < profile.size(); ++i)
    out += fmt::format("{}[{:.9g}, {:.9g}]", i ? ", " : "", profile[i].x, profile[i].y);
  return out + "]}\n";
}

// The lathe's frame (x along the axis, the piece turned about it) to the printing one: the
// axis becomes z, its left end at z = 0, in millimetres. A rotation, so faces keep their sides.
glm::mat4 ToPrintFrame(float leftEnd, float scale) {
  glm::mat4 m(0.0f);
  // Each m[i] is the image of one input axis: x goes to z, y to x and z to y, a cyclic swap that
  // keeps handedness.
  m[0] = {0, 0, scale, 0};
  m[1] = {scale, 0, 0, 0};
  m[2] = {0, scale, 0, 0};
  // With leftEnd -5 and scale 10 this adds 50, so x = -5 lands at z = -50 + 50 = 0.
  m[3] = {0, 0, -leftEnd * scale, 1};
  return m;
}

}  // namespace

bool ExportPiece(const std::filesystem::path& folder, const std::string& name,
                 const FinishedPiece& piece, const PrintLayout& layout,
                 std::vector<std::filesystem::path>& written, std::string& error) {
  // Tested before the folder is made, so a missing piece leaves no trace on disk.
  if (piece.profile.size() < 2) {
    error = "there is no piece to export";
    return false;
  }
  if (std::string why; !platform::MakePrivateFolder(folder, why)) {
    error = "cannot make the folder " + folder.string() + ": " + why;
    return false;
  }
  const float scale = MillimetresPerUnit(piece.profile, layout);
  const TriangleMesh solid = SolidOfRevolution(piece.profile, layout);
  // With no paint this copies the texture, or gives plain wood when it is null, so the PNG named
  // by the MTL is always in the set.
  const platform::Texture2D texture = PaintedWood(piece.texture, nullptr);
  const std::vector<uint8_t> png = platform::EncodePng(texture);

  std::vector<platform::FileContents> files;
  files.emplace_back(folder / (name + ".stl"), BinaryStl(solid, "Spindle " + name));
  files.emplace_back(folder / (name + "-profile.json"), ProfileJson(piece.profile, scale));
  files.emplace_back(folder / (name + ".png"), std::string(png.begin(), png.end()));
  files.emplace_back(folder / (name + ".mtl"), MtlText("wood", name + ".png"));
  if (piece.mesh) {
    float left = piece.profile.front().x;
    // An empty mesh keeps the profile's left end, since min_element would return end(), which must
    // not be dereferenced.
    if (!piece.mesh->vertices().empty())
      left = std::min_element(piece.mesh->vertices().begin(), piece.mesh->vertices().end(),
                              [](auto& a, auto& b) { return a.x < b.x; })
                 ->x;
    files.emplace_back(folder / (name + ".obj"),
                       ObjText(*piece.mesh, ToPrintFrame(left, scale), name + ".mtl", "wood"));
  }
  if (!platform::WriteFilesAtomically(files, error)) return false;
  // Replaced only after the write succeeds; a failed call leaves the caller's list as it was.
  written.clear();
  for (const auto& file : files) written.push_back(file.first);
  return true;
}

platform::Texture2D PaintedWood(const platform::Texture2D* skin, const platform::Texture2D* paint) {
  const platform::Texture2D* size = skin ? skin : paint;
  platform::Texture2D out(size ? size->width() : 64, size ? size->height() : 64,
                          platform::Color{0.78f, 0.6f, 0.42f, 1});
  if (skin) out = *skin;
  if (!paint) return out;
  // Nearest texel of the paint for each texel of the skin, blended by the paint's alpha.
  auto& rgba = out.mutableRgba();
  const int w = out.width(), h = out.height();
  for (int y = 0; y < h; ++y) {
    const int py = std::min(paint->height() - 1, y * paint->height() / h);
    for (int x = 0; x < w; ++x) {
      // For paint 256 wide on a skin 512 wide, x = 511 reads texel 511 * 256 / 512 = 255, the last
      // one.
      const int px = std::min(paint->width() - 1, x * paint->width() / w);
      const uint8_t* p = &paint->rgba()[(static_cast<size_t>(py) * paint->width() + px) * 4];
      uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
      const int a = p[3];
      // Alpha 255 gives the paint exactly and 0 keeps the base; paint 200 over 100 at alpha 128
      // gives 38300 / 255 = 150.
      for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>((p[c] * a + o[c] * (255 - a)) / 255);
      o[3] = 255;
    }
  }
  out.Apply();
  return out;
}

}  // namespace spindle
