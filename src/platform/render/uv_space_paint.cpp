#include "platform/render/uv_space_paint.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {
namespace {

// What the vertex stage hands the rasteriser, per vertex.
struct Vertex {
  glm::vec2 window{0.0f};  // where it lands in the target, in pixels
  glm::vec4 clip{0.0f};
  glm::vec3 viewPos{0.0f};
  glm::vec3 viewNormal{0.0f};
};

// Barycentric weights a hair below zero still count: a texel centre on an edge shared by two
// triangles must not fall between them through rounding.
constexpr float kEdgeSlack = -1e-5f;

glm::vec4 Texel(const TexelImage& image, int x, int y) {
  if (!image.rgba || x < 0 || y < 0 || x >= image.width || y >= image.height)
    return glm::vec4(0.0f);
  const uint8_t* p = image.rgba + (static_cast<size_t>(y) * image.width + x) * 4;
  return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

int WrapIndex(int i, int n, bool repeat) {
  return repeat ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
}

// `image` at texture coordinates `uv`, filtered and wrapped as the device's sampler does it.
glm::vec4 Sample(const TexelImage& image, glm::vec2 uv) {
  if (!image.rgba || image.width <= 0 || image.height <= 0) return glm::vec4(0.0f);
  const int w = image.width, h = image.height;
  const glm::vec2 at = uv * glm::vec2(w, h);
  if (!image.bilinear) {
    return Texel(image, WrapIndex(static_cast<int>(std::floor(at.x)), w, image.repeat),
                 WrapIndex(static_cast<int>(std::floor(at.y)), h, image.repeat));
  }
  const glm::vec2 p = at - 0.5f;
  const glm::vec2 base = glm::floor(p);
  const glm::vec2 f = p - base;
  const int x0 = static_cast<int>(base.x), y0 = static_cast<int>(base.y);
  const int xa = WrapIndex(x0, w, image.repeat), xb = WrapIndex(x0 + 1, w, image.repeat);
  const int ya = WrapIndex(y0, h, image.repeat), yb = WrapIndex(y0 + 1, h, image.repeat);
  const glm::vec4 bottom = glm::mix(Texel(image, xa, ya), Texel(image, xb, ya), f.x);
  const glm::vec4 top = glm::mix(Texel(image, xa, yb), Texel(image, xb, yb), f.x);
  return glm::mix(bottom, top, f.y);
}

// A channel as the device stores it in an 8-bit target.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Edge(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

struct Brush {
  const TexelImage& image;
  glm::mat4 projection;
  glm::vec4 rect, clamp, tint;
};

// The fragment stage: the paint at this texel with the brush over it where the surface point
// lies under the brush on screen and faces the camera.
glm::vec4 Shade(const Brush& brush, glm::vec4 paint, const glm::vec4& clip,
                const glm::vec3& viewPos, const glm::vec3& viewNormal) {
  if (clip.w <= 0) return paint;  // behind the camera
  const glm::vec3 toEye = brush.projection[3][3] > 0.5f ? glm::vec3(0, 0, 1) : -viewPos;
  if (glm::dot(viewNormal, toEye) <= 0) return paint;  // the far side of the piece
  const glm::vec2 screen = glm::vec2(clip) / clip.w * 0.5f + 0.5f;
  if (screen.x < brush.clamp.x || screen.y < brush.clamp.y || screen.x > brush.clamp.z ||
      screen.y > brush.clamp.w)
    return paint;
  const glm::vec4 b =
      Sample(brush.image, (screen - glm::vec2(brush.rect)) / glm::vec2(brush.rect.z, brush.rect.w)) *
      brush.tint;
  // The brush over the paint, both with straight alpha.
  const float alpha = b.a + paint.a * (1 - b.a);
  const glm::vec3 rgb =
      alpha > 0 ? (glm::vec3(b) * b.a + glm::vec3(paint) * paint.a * (1 - b.a)) / alpha
                : glm::vec3(0.0f);
  return glm::vec4(rgb, alpha);
}

}  // namespace

void DrawUvSpacePaint(const Mesh& mesh, const Material& material, const TexelImage& paint,
                      const TexelImage& brushImage, TexelTarget& target) {
  static const int kPMatrix = Material::PropertyToID("_PMatrix");
  static const int kMVMatrix = Material::PropertyToID("_MVMatrix");
  static const int kUVRegion = Material::PropertyToID("_UVRegion");
  static const int kBrushUVRect = Material::PropertyToID("_BrushUVRect");
  static const int kBrushUVClamp = Material::PropertyToID("_BrushUVClamp");
  static const int kBrushColor = Material::PropertyToID("_BrushColor");

  const auto& positions = mesh.vertices();
  const auto& normals = mesh.normals();
  const auto& uv = mesh.uv();
  const glm::vec4 region = material.GetVector(kUVRegion);
  if (!target.rgba || uv.size() != positions.size() || region.z <= 0 || region.w <= 0) return;
  const int clipX0 = std::max(0, target.viewportX);
  const int clipY0 = std::max(0, target.viewportY);
  const int clipX1 = std::min(target.width, target.viewportX + target.viewportWidth);
  const int clipY1 = std::min(target.height, target.viewportY + target.viewportHeight);
  if (clipX0 >= clipX1 || clipY0 >= clipY1) return;

  const Brush brush{brushImage, material.GetMatrix(kPMatrix), material.GetVector(kBrushUVRect),
                    material.GetVector(kBrushUVClamp),
                    [&] {
                      const Color c = material.GetColor(kBrushColor);
                      return glm::vec4(c.r, c.g, c.b, c.a);
                    }()};
  const glm::mat4 modelView = material.GetMatrix(kMVMatrix);
  const glm::mat3 normalToView(modelView);
  const glm::vec2 viewportOrigin(target.viewportX, target.viewportY);
  const glm::vec2 viewportSize(target.viewportWidth, target.viewportHeight);
  std::vector<Vertex> vertices(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    Vertex& v = vertices[i];
    const glm::vec4 view = modelView * glm::vec4(positions[i], 1);
    v.viewPos = glm::vec3(view);
    v.viewNormal = i < normals.size() ? normalToView * normals[i] : glm::vec3(0.0f);
    v.clip = brush.projection * view;
    v.window = viewportOrigin + (uv[i] - glm::vec2(region)) / glm::vec2(region.z, region.w) *
                                    viewportSize;
  }

  const auto& indices = mesh.indices();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]],
                 &c = vertices[indices[t + 2]];
    const float area = Edge(a.window, b.window, c.window);
    if (area == 0) continue;
    const int x0 = std::max(clipX0, static_cast<int>(std::floor(
                                        std::min({a.window.x, b.window.x, c.window.x}))));
    const int y0 = std::max(clipY0, static_cast<int>(std::floor(
                                        std::min({a.window.y, b.window.y, c.window.y}))));
    const int x1 = std::min(clipX1, static_cast<int>(std::ceil(
                                        std::max({a.window.x, b.window.x, c.window.x}))));
    const int y1 = std::min(clipY1, static_cast<int>(std::ceil(
                                        std::max({a.window.y, b.window.y, c.window.y}))));
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const float wa = Edge(b.window, c.window, p) / area;
        const float wb = Edge(c.window, a.window, p) / area;
        const float wc = 1 - wa - wb;
        if (wa < kEdgeSlack || wb < kEdgeSlack || wc < kEdgeSlack) continue;
        // The unwrapped triangle lies flat in the target (w = 1): its attributes are affine.
        const glm::vec4 out =
            Shade(brush, Texel(paint, x, y), wa * a.clip + wb * b.clip + wc * c.clip,
                  wa * a.viewPos + wb * b.viewPos + wc * c.viewPos,
                  wa * a.viewNormal + wb * b.viewNormal + wc * c.viewNormal);
        uint8_t* texel = target.rgba + (static_cast<size_t>(y) * target.width + x) * 4;
        for (int k = 0; k < 4; ++k) texel[k] = Byte(out[k]);
      }
  }
}

}  // namespace platform
