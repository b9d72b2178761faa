/*
 * Turns an image's sprite, colour and fill settings into textured geometry. Populate first fits
 * the rect to the sprite's aspect and finds the sprite's texture coordinates, then writes one quad
 * for a simple image, a cropped quad for a bar, or a triangle fan for a radial fill. Geometry and
 * texture coordinates are cut by the same fraction, so a partial fill uncovers the picture instead
 * of squeezing it.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/ui_mesh_writer.h"

namespace platform {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Divides the sprite's pixel rect by the texture size: x 64 and width 32 in a 256-pixel-wide
// texture give min 0.25 and size 0.125. With no sprite or texture the whole 0..1 range is used.
UiRect SpriteUv(const Sprite* sprite) {
  if (!sprite || !sprite->texture) return {glm::vec2(0.0f), glm::vec2(1.0f)};
  const glm::vec2 texSize(static_cast<float>(sprite->texture->width()),
                          static_cast<float>(sprite->texture->height()));
  return {glm::vec2(sprite->x, sprite->y) / texSize,
          glm::vec2(sprite->width, sprite->height) / texSize};
}

// Angle in 0..2pi of the sweep's first edge.
float StartAngle(Image::FillOrigin origin) {
  switch (origin) {
    case Image::FillOrigin::Right:
      return 0;
    case Image::FillOrigin::Top:
      return kTau / 4;
    case Image::FillOrigin::Left:
      return kTau / 2;
    case Image::FillOrigin::Bottom:
      break;
  }
  return 3 * kTau / 4;
}

}  // namespace

// Keeps the side that limits the fit and shortens the other: a 200x100 rect with a 50x50 sprite
// has aspect 1, so the width drops to 100 and 50 units stay free on each side. The size check also
// keeps the divisions away from zero.
UiRect Image::DrawRect(const UiRect& rect) const {
  if (!preserveAspect || !sprite || sprite->width <= 0 || sprite->height <= 0) return rect;
  const float aspect = sprite->width / sprite->height;
  glm::vec2 size = rect.size;
  if (size.x > size.y * aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  return {rect.center() - size * 0.5f, size};
}

void Image::Populate(UiMeshWriter& out, const UiRect& rect, Color c) {
  const UiRect r = DrawRect(rect);
  const UiRect uv = SpriteUv(sprite.get());
  const std::shared_ptr<Texture2D> texture = sprite ? sprite->texture : nullptr;
  if (type == Type::Simple) {
    out.AddQuad(texture, r, uv, c);
    return;
  }
  const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fill <= 0) return;
  if (fillMethod == FillMethod::Radial360) {
    PopulateRadial(out, r, uv, c, fill);
    return;
  }
  // A bar: the kept fraction of the rect and of the texture along the fill axis.
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  const bool fromFar = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
  UiRect part = r, partUv = uv;
  part.size[axis] *= fill;
  partUv.size[axis] *= fill;
  if (fromFar) {
    // The size shrinks from the far end, so a fill from the right or top must also move its start.
    // For x 0..200 and a fill of 0.25 from the right, the part is 50 wide and starts at 150, with
    // texture coordinates starting three quarters along.
    part.min[axis] += r.size[axis] * (1 - fill);
    partUv.min[axis] += uv.size[axis] * (1 - fill);
  }
  out.AddQuad(texture, part, partUv, c);
}

void Image::PopulateRadial(UiMeshWriter& out, const UiRect& r, const UiRect& uv, Color c,
                           float fill) const {
  const glm::vec2 center = r.center();
  const glm::vec2 half = r.size * 0.5f;
  // An empty rect has nothing to draw, and the vertex lambda below divides by its size.
  if (half.x <= 0 || half.y <= 0) return;
  const float start = StartAngle(fillOrigin);
  const float sweep = fill * kTau;
  // How far along the sweep an angle lies, 0..2pi.
  auto along = [&](float angle) {
    const float d = fillClockwise ? start - angle : angle - start;
    // fmod keeps the sign of its input, so a turn is added and the remainder taken again.
    // Clockwise from the top, a corner at 135 degrees gives 90 - 135 = -45, which becomes 315.
    return std::fmod(std::fmod(d, kTau) + kTau, kTau);
  };
  // Where a ray from the centre at `angle` leaves the rect.
  auto edgePoint = [&](float angle) {
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // The nearer of the two sides is where the ray leaves. A ray parallel to a side gets a huge
    // distance, so the other side decides.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return center + d * std::min(tx, ty);
  };
  struct Boundary {
    float along;
    glm::vec2 point;
  };
  std::vector<Boundary> points{{0, edgePoint(start)}};
  for (glm::vec2 corner :
       {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(-1, -1), glm::vec2(1, -1)}) {
    const glm::vec2 p = center + corner * half;
    const float a = along(std::atan2(p.y - center.y, p.x - center.x));
    // Corners strictly inside the sweep bend the outline. Half a square clockwise from the top
    // keeps the corners 45 and 135 degrees along and drops those at 225 and 315.
    if (a > 0 && a < sweep) points.push_back({a, p});
  }
  const float endAngle = fillClockwise ? start - sweep : start + sweep;
  // The end stores `sweep` directly: for a full circle, `along` would wrap it to 0 and sort it
  // beside the start.
  points.push_back({sweep, edgePoint(endAngle)});
  // The corners were visited in a fixed order, but the fan needs them in sweep order.
  std::sort(points.begin(), points.end(),
            [](const Boundary& a, const Boundary& b) { return a.along < b.along; });

  auto vertex = [&](glm::vec2 p) {
    return UiVertex{p, uv.min + (p - r.min) / r.size * uv.size, c};
  };
  std::vector<UiVertex> vertices{vertex(center)};
  std::vector<uint32_t> indices;
  for (const Boundary& b : points) vertices.push_back(vertex(b.point));
  // Vertex 0 is the centre, and each neighbouring pair of boundary points closes one triangle, so
  // four points make three triangles.
  for (uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    // Counter-clockwise triangles whichever way the fill sweeps.
    if (fillClockwise) {
      indices.insert(indices.end(), {0, i + 1, i});
    } else {
      indices.insert(indices.end(), {0, i, i + 1});
    }
  }
  out.AddTriangles(sprite ? sprite->texture : nullptr, vertices.data(), vertices.size(),
                   indices.data(), indices.size());
}

}  // namespace platform
