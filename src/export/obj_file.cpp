/*
 * Formats a mesh as OBJ text and its material as MTL text. The vertex lists come first and the
 * faces then refer to them by index. Both functions must be given the same material name for the
 * model to find its texture.
 */
#include "export/obj_file.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace spindle {

std::string ObjText(const platform::Mesh& mesh, const glm::mat4& toFile, const std::string& mtlFile,
                    const std::string& material) {
  std::string out = fmt::format("# A turned piece from Spindle\nmtllib {}\no piece\n", mtlFile);
  // The inverse transpose keeps normals perpendicular to the surface under uneven scaling, so
  // toFile must be invertible.
  const glm::mat3 normalMap = glm::transpose(glm::inverse(glm::mat3(toFile)));
  for (const glm::vec3& v : mesh.vertices()) {
    const glm::vec4 p = toFile * glm::vec4(v, 1);
    out += fmt::format("v {:.6g} {:.6g} {:.6g}\n", p.x, p.y, p.z);
  }
  for (const glm::vec2& t : mesh.uv()) out += fmt::format("vt {:.6g} {:.6g}\n", t.x, t.y);
  for (const glm::vec3& n : mesh.normals()) {
    const glm::vec3 m = glm::normalize(normalMap * n);
    out += fmt::format("vn {:.6g} {:.6g} {:.6g}\n", m.x, m.y, m.z);
  }
  // A channel is referenced only when it has one entry per vertex, since a face corner uses one
  // number for all its channels.
  const bool uv = mesh.uv().size() == mesh.vertices().size();
  const bool normals = mesh.normals().size() == mesh.vertices().size();
  out += fmt::format("usemtl {}\ns 1\n", material);
  const auto& idx = mesh.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    out += 'f';
    for (size_t k = 0; k < 3; ++k) {
      // OBJ counts from 1, so a triangle 0, 1, 2 with both channels becomes 1/1/1 2/2/2 3/3/3.
      const uint32_t v = idx[i + k] + 1;
      if (uv && normals)
        out += fmt::format(" {0}/{0}/{0}", v);
      else if (uv)
        out += fmt::format(" {0}/{0}", v);
      else if (normals)
        out += fmt::format(" {0}//{0}", v);
      else
        out += fmt::format(" {}", v);
    }
    out += '\n';
  }
  return out;
}

std::string MtlText(const std::string& material, const std::string& textureFile) {
  return fmt::format(
      "# Spindle: the painted wood\nnewmtl {}\nKa 1 1 1\nKd 1 1 1\nKs 0.05 0.05 0.05\nNs 20\n"
      "illum 2\nmap_Kd {}\n",
      material, textureFile);
}

}  // namespace spindle
