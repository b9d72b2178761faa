#pragma once

#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace spindle {

// The straight line between the end points of a run of profile points. The lighter triangles of
// the lathe and of the silhouette draw a run whose points all lie along it as one band.
class Chord {
 public:
  // None for ends that coincide.
  static std::optional<Chord> Between(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 along = to - from;
    const float length2 = glm::dot(along, along);
    if (length2 <= 0) return std::nullopt;
    return Chord(from, along, length2);
  }

  // How far along the chord `p` lies (0 at its start, 1 at its end) when it lies between the
  // ends and within `tolerance` of the line; none otherwise.
  std::optional<float> Place(glm::vec2 p, float tolerance) const {
    const glm::vec2 d = p - from_;
    const float t = glm::dot(d, along_) / length2_;
    if (t < 0 || t > 1) return std::nullopt;
    const float off = along_.x * d.y - along_.y * d.x;  // the distance times the chord's length
    if (off * off > tolerance * tolerance * length2_) return std::nullopt;
    return t;
  }

 private:
  Chord(glm::vec2 from, glm::vec2 along, float length2)
      : from_(from), along_(along), length2_(length2) {}

  glm::vec2 from_, along_;
  float length2_;
};

}  // namespace spindle
