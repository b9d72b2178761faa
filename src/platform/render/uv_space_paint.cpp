#include "platform/render/uv_space_paint.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <glm/mat4x4.hpp>

#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {
namespace {

// What the vertex stage hands the rasteriser, per vertex: its clip-space x, y and w, its
// position and its normal in camera space. Plain floats: the rasteriser mixes them per texel.
constexpr int kVaryings = 9;
struct Varyings {
  float v[kVaryings];
};

// Barycentric weights a hair below zero still count: a texel centre on an edge shared by two
// triangles must not fall between them through rounding.
constexpr float kEdgeSlack = -1e-5f;

// The bytes of a texel; transparent black outside the image or for none.
const uint8_t* TexelBytes(const TexelImage& image, int x, int y) {
  static const uint8_t kNone[4] = {0, 0, 0, 0};
  if (!image.rgba || x < 0 || y < 0 || x >= image.width || y >= image.height) return kNone;
  return image.rgba + (static_cast<size_t>(y) * image.width + x) * 4;
}

int WrapIndex(int i, int n, bool repeat) {
  return repeat ? ((i % n) + n) % n : std::clamp(i, 0, n - 1);
}

// `image` at texture coordinates (u, v) into `out` (0..1 a channel), filtered and wrapped as
// the device's sampler does it. Plain floats, as in the rest of the per-texel work: it runs
// for every texel under the brush.
void Sample(const TexelImage& image, float u, float v, float out[4]) {
  const int w = image.width, h = image.height;
  if (!image.rgba || w <= 0 || h <= 0) {
    std::fill_n(out, 4, 0.0f);
    return;
  }
  const float x = u * static_cast<float>(w), y = v * static_cast<float>(h);
  if (!image.bilinear) {
    const uint8_t* p = TexelBytes(image, WrapIndex(static_cast<int>(std::floor(x)), w, image.repeat),
                                  WrapIndex(static_cast<int>(std::floor(y)), h, image.repeat));
    for (int k = 0; k < 4; ++k) out[k] = p[k] / 255.0f;
    return;
  }
  const float fx0 = std::floor(x - 0.5f), fy0 = std::floor(y - 0.5f);
  const float fx = x - 0.5f - fx0, fy = y - 0.5f - fy0;
  const int x0 = static_cast<int>(fx0), y0 = static_cast<int>(fy0);
  const int xa = WrapIndex(x0, w, image.repeat), xb = WrapIndex(x0 + 1, w, image.repeat);
  const int ya = WrapIndex(y0, h, image.repeat), yb = WrapIndex(y0 + 1, h, image.repeat);
  const uint8_t *p00 = TexelBytes(image, xa, ya), *p10 = TexelBytes(image, xb, ya),
                *p01 = TexelBytes(image, xa, yb), *p11 = TexelBytes(image, xb, yb);
  for (int k = 0; k < 4; ++k) {
    const float bottom = p00[k] + (p10[k] - p00[k]) * fx;
    const float top = p01[k] + (p11[k] - p01[k]) * fx;
    out[k] = (bottom + (top - bottom) * fy) / 255.0f;
  }
}

// A channel as the device stores it in an 8-bit target.
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

float Least(float a, float b, float c) {
  return a < b ? (a < c ? a : c) : (b < c ? b : c);
}
float Most(float a, float b, float c) {
  return a > b ? (a > c ? a : c) : (b > c ? b : c);
}

struct Brush {
  const TexelImage& image;
  bool orthographic;
  glm::vec4 rect, clamp;
  float tint[4];
};

// The fragment stage at a texel whose surface point lies at (sx, sy) on screen (viewport
// units), inside the brush's clamp, with varyings `v`: `out` is the paint texel `under` with
// the brush laid over it where the point faces the camera; false (the paint stays as it is)
// where it does not.
bool Shade(const Brush& brush, float sx, float sy, const float* v, const uint8_t* under,
           uint8_t* out) {
  // Toward the eye: along +z of camera space for an orthographic camera, back to the origin
  // for a perspective one.
  const float facing = brush.orthographic ? v[8] : -(v[3] * v[6] + v[4] * v[7] + v[5] * v[8]);
  if (facing <= 0) return false;  // the far side of the piece
  float b[4];
  Sample(brush.image, (sx - brush.rect.x) / brush.rect.z, (sy - brush.rect.y) / brush.rect.w, b);
  for (int k = 0; k < 4; ++k) b[k] *= brush.tint[k];
  // The brush over the paint, both with straight alpha.
  const float paintAlpha = under[3] / 255.0f;
  const float alpha = b[3] + paintAlpha * (1 - b[3]);
  for (int k = 0; k < 3; ++k)
    out[k] = alpha > 0 ? Byte((b[k] * b[3] + under[k] / 255.0f * paintAlpha * (1 - b[3])) / alpha)
                       : 0;
  out[3] = Byte(alpha);
  return true;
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

  const glm::mat4 projection = material.GetMatrix(kPMatrix);
  const Color tint = material.GetColor(kBrushColor);
  const Brush brush{brushImage, projection[3][3] > 0.5f, material.GetVector(kBrushUVRect),
                    material.GetVector(kBrushUVClamp), {tint.r, tint.g, tint.b, tint.a}};
  // Camera space, then clip space (x, y and w only), as row-major floats: the vertex stage runs
  // for the three corners of every triangle in reach.
  const glm::mat4 modelView = material.GetMatrix(kMVMatrix);
  const glm::mat4 toClip = projection * modelView;
  float mv[3][4], clip[3][4];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) {
      mv[r][c] = modelView[c][r];
      clip[r][c] = toClip[c][r == 2 ? 3 : r];
    }
  // Texture coordinates to target pixels.
  const float scaleX = static_cast<float>(target.viewportWidth) / region.z;
  const float scaleY = static_cast<float>(target.viewportHeight) / region.w;
  const float offsetX = static_cast<float>(target.viewportX) - region.x * scaleX;
  const float offsetY = static_cast<float>(target.viewportY) - region.y * scaleY;
  const auto vary = [&](uint32_t i) {
    const glm::vec3& p = positions[i];
    const glm::vec3 n = i < normals.size() ? normals[i] : glm::vec3(0.0f);
    Varyings out;
    float* v = out.v;
    for (int r = 0; r < 3; ++r) {
      v[r] = clip[r][0] * p.x + clip[r][1] * p.y + clip[r][2] * p.z + clip[r][3];
      v[3 + r] = mv[r][0] * p.x + mv[r][1] * p.y + mv[r][2] * p.z + mv[r][3];
      v[6 + r] = mv[r][0] * n.x + mv[r][1] * n.y + mv[r][2] * n.z;
    }
    return out;
  };

  const auto& indices = mesh.indices();
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t ia = indices[t], ib = indices[t + 1], ic = indices[t + 2];
    const float ax = uv[ia].x * scaleX + offsetX, ay = uv[ia].y * scaleY + offsetY;
    const float bx = uv[ib].x * scaleX + offsetX, by = uv[ib].y * scaleY + offsetY;
    const float cx = uv[ic].x * scaleX + offsetX, cy = uv[ic].y * scaleY + offsetY;
    const int x0 = std::max(clipX0, static_cast<int>(std::floor(Least(ax, bx, cx))));
    const int y0 = std::max(clipY0, static_cast<int>(std::floor(Least(ay, by, cy))));
    const int x1 = std::min(clipX1, static_cast<int>(std::ceil(Most(ax, bx, cx))));
    const int y1 = std::min(clipY1, static_cast<int>(std::ceil(Most(ay, by, cy))));
    if (x0 >= x1 || y0 >= y1) continue;
    const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (area == 0) continue;
    const Varyings va = vary(ia), vb = vary(ib), vc = vary(ic);
    // Weights of a and b at a texel centre, as planes over the target: w = w0 + dx x + dy y.
    const float inv = 1 / area;
    const float aDx = (by - cy) * inv, aDy = (cx - bx) * inv, a0 = (bx * cy - cx * by) * inv;
    const float bDx = (cy - ay) * inv, bDy = (ax - cx) * inv, b0 = (cx * ay - ax * cy) * inv;
    for (int y = y0; y < y1; ++y) {
      const float py = static_cast<float>(y) + 0.5f;
      for (int x = x0; x < x1; ++x) {
        const float px = static_cast<float>(x) + 0.5f;
        const float wa = a0 + aDx * px + aDy * py;
        const float wb = b0 + bDx * px + bDy * py;
        const float wc = 1 - wa - wb;
        if (wa < kEdgeSlack || wb < kEdgeSlack || wc < kEdgeSlack) continue;
        // The unwrapped triangle lies flat in the target (w = 1): its varyings are affine.
        // Where on screen comes first: most texels of the region lie outside the brush.
        float v[kVaryings];
        for (int k = 0; k < 3; ++k) v[k] = wa * va.v[k] + wb * vb.v[k] + wc * vc.v[k];
        uint8_t* texel = target.rgba + (static_cast<size_t>(y) * target.width + x) * 4;
        const uint8_t* under = TexelBytes(paint, x, y);
        bool shaded = false;
        if (v[2] > 0) {  // in front of the camera
          const float sx = v[0] / v[2] * 0.5f + 0.5f, sy = v[1] / v[2] * 0.5f + 0.5f;
          if (sx >= brush.clamp.x && sy >= brush.clamp.y && sx <= brush.clamp.z &&
              sy <= brush.clamp.w) {
            for (int k = 3; k < kVaryings; ++k)
              v[k] = wa * va.v[k] + wb * vb.v[k] + wc * vc.v[k];
            shaded = Shade(brush, sx, sy, v, under, texel);
          }
        }
        if (!shaded) std::memcpy(texel, under, 4);
      }
    }
  }
}

}  // namespace platform
