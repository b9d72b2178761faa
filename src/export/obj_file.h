#pragma once

#include <string>

#include <glm/mat4x4.hpp>

#include "platform/render/mesh.h"

namespace spindle {

// `mesh` as a Wavefront OBJ text: its positions mapped by `toFile`, its first texture channel
// and its normals, one face per triangle, using material `material` of library `mtlFile`.
std::string ObjText(const platform::Mesh& mesh, const glm::mat4& toFile, const std::string& mtlFile,
                    const std::string& material);

// The material library of ObjText: one material showing `textureFile`.
std::string MtlText(const std::string& material, const std::string& textureFile);

}  // namespace spindle
