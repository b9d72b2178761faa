/*
 * Serialises a mesh into one in-memory string of binary STL by appending raw bytes field by field.
 */
#include "export/stl_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <glm/geometric.hpp>

namespace spindle {
namespace {

void Put(std::string& out, const void* data, size_t size) {
  out.append(static_cast<const char*>(data), size);  // the targets we build for are little-endian
}

void PutVector(std::string& out, glm::vec3 v) {
  const float xyz[3] = {v.x, v.y, v.z};
  Put(out, xyz, sizeof xyz);
}

}  // namespace

std::string BinaryStl(const TriangleMesh& mesh, const std::string& name) {
  std::string out;
  // 84 is the 80-byte header plus the 4-byte count; 50 is twelve 4-byte floats plus the 2-byte
  // attribute field.
  out.reserve(84 + mesh.triangles.size() * 50);
  char header[80] = {};
  // Longer names are cut at 80 bytes and shorter ones stay zero-padded, so the count starts at
  // byte 80.
  std::memcpy(header, name.data(), std::min(name.size(), sizeof header));
  Put(out, header, sizeof header);
  const auto count = static_cast<uint32_t>(mesh.triangles.size());
  Put(out, &count, sizeof count);
  for (const glm::uvec3& t : mesh.triangles) {
    const glm::vec3 a = mesh.vertices[t.x], b = mesh.vertices[t.y], c = mesh.vertices[t.z];
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    // A triangle without area gets a zero normal instead of a division by zero.
    PutVector(out, length > 0 ? n / length : glm::vec3(0));
    PutVector(out, a);
    PutVector(out, b);
    PutVector(out, c);
    const uint16_t attributes = 0;
    Put(out, &attributes, sizeof attributes);
  }
  return out;
}

}  // namespace spindle
