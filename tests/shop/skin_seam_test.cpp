// Every wood's grain closes round the turned piece: where the mesh's first and last vertices
// of a ring meet, the two texture rows they sample look alike.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/texture2d.h"
#include "support/game_test.h"
#include "turning/sin_cos_table.h"
#include "turning/turning_mesh_builder.h"

namespace {

// The texture read at `uv` as GL's linear filter with clamped edges reads it.
platform::Color Sample(const platform::Texture2D& t, glm::vec2 uv) {
  const float x = uv.x * static_cast<float>(t.width()) - 0.5f;
  const float y = uv.y * static_cast<float>(t.height()) - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int px, int py) {
    return t.GetPixel(std::clamp(px, 0, t.width() - 1), std::clamp(py, 0, t.height() - 1));
  };
  auto lerp = [](platform::Color a, platform::Color b, float f) {
    return platform::Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                           a.a + (b.a - a.a) * f};
  };
  return lerp(lerp(at(x0, y0), at(x0 + 1, y0), fx), lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx),
              fy);
}

float Difference(platform::Color a, platform::Color b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(SkinSeamTest, TheGrainMeetsItselfWhereTheRingCloses) {
  // The texture coordinates come from a real side ring: its first and its last vertex sit at
  // the same point of the piece.
  constexpr int kSegments = 50;
  spindle::SinCosTable::Calculate(kSegments);
  platform::Mesh mesh;
  spindle::TurningMeshBuilder::BuildMesh(mesh, {{-0.5f, 1}, {0.5f, 1}}, {0, 0}, 1, 1, kSegments);
  const std::vector<glm::vec2>& uv = mesh.uv();
  const float seamStart = uv[0].y, seamEnd = uv[kSegments].y;
  const float ringStep = uv[1].y - uv[0].y;  // one facet round the piece
  ASSERT_GT(seamEnd - seamStart, 0.5f);

  for (const spindle::TurningSkin& skin :
       testing_support::SharedGameContent().catalog.turningSkins) {
    SCOPED_TRACE(skin.id);
    const platform::Texture2D& grain = *skin.preview->texture;  // the wood material's image
    // Across the seam against across one facet elsewhere, along the whole side: the seam must
    // show no more than any facet's edge does.
    float seam = 0, facet = 0;
    int samples = 0;
    for (float u = uv[0].x; u <= uv[kSegments + 1].x; u += 0.004f) {
      seam += Difference(Sample(grain, {u, seamStart}), Sample(grain, {u, seamEnd}));
      for (float v : {0.2f, 0.4f, 0.6f})
        facet += Difference(Sample(grain, {u, v}), Sample(grain, {u, v + ringStep})) / 3;
      ++samples;
    }
    ASSERT_GT(samples, 100);
    EXPECT_LT(seam, facet) << "seam " << seam / samples << " per sample, a facet "
                           << facet / samples;
  }
}

}  // namespace
