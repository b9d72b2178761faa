#pragma once

#include <glm/gtc/quaternion.hpp>

#include <cassert>
#include <cstddef>
#include <vector>

namespace spindle {

// Sines, cosines and ring rotations for the lathe mesh, so rebuilding it after every cut costs no
// trigonometry per vertex. Process-wide: the first Calculate fixes the segment count for the whole
// run, so every lathe mesh of a run shares it (the wood supplies the same count to all of them).
class SinCosTable {
 public:
  // Fills entries 0 … n for the angles 2π·i/n (entry n repeats entry 0, the seam); does nothing
  // once a table exists, whatever n.
  static void Calculate(int n);

  // idx must lie in 0 … n of the first Calculate. Inline: the lathe mesh reads them per vertex.
  static float GetSinValue(int idx) {
    assert(idx >= 0 && idx < Count());
    return sinValues[static_cast<std::size_t>(idx)];
  }
  static float GetCosValue(int idx) {
    assert(idx >= 0 && idx < Count());
    return cosValues[static_cast<std::size_t>(idx)];
  }
  // The rotation about x that turns the profile direction (0, 1, 0) into (0, sin θ, cos θ), the
  // direction of ring vertex idx.
  static const glm::quat& GetQuaternion(int idx);

  static bool IsCalculated() { return calculated; }
  // n + 1 entries after Calculate(n); 0 before.
  static int Count() { return static_cast<int>(sinValues.size()); }

 private:
  static inline std::vector<float> sinValues;
  static inline std::vector<float> cosValues;
  static inline std::vector<glm::quat> quaternions;
  static inline bool calculated = false;
};

}  // namespace spindle
