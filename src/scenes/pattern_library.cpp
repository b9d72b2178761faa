/*
 * Turns the pattern file into target silhouettes and, from those, scene templates. Loading checks
 * each pattern's control points, samples them into a dense profile, clamps the radii to the blank
 * and draws the upper half as a texture, from which the lower half is mirrored. Building a
 * template then puts the two textures on sprites and the same profile into an edge collider, so
 * what is seen and what is measured come from one list of points.
 */
#include "scenes/pattern_library.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "platform/json/json_document.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace spindle {
namespace {

constexpr float kSampleStep = 0.05f;  // world units between profile samples
// Used both to size the textures and to scale the sprites: changing it in one place alone would
// draw the guide at the wrong size.
constexpr int kPixelsPerUnit = 64;

// A smooth curve through the control points (centripetal enough for our spacing: uniform
// Catmull-Rom), sampled every kSampleStep along x; the control points themselves are kept so
// that steps stay sharp.
std::vector<glm::vec2> Sample(const std::vector<glm::vec2>& c) {
  std::vector<glm::vec2> out;
  // Each segment emits its start but not its end, which the next segment emits at t = 0, so no
  // point appears twice; the last control point is added after the loop. The list must not be
  // empty.
  for (size_t i = 0; i + 1 < c.size(); ++i) {
    // The first and last segments lack an outer neighbour, so the end point stands in for it.
    const glm::vec2 p0 = c[i == 0 ? 0 : i - 1], p1 = c[i], p2 = c[i + 1];
    const glm::vec2 p3 = c[std::min(i + 2, c.size() - 1)];
    // Rounded up, so samples are never further apart than the step: a gap of 0.12 gives ceil(2.4)
    // = 3 steps of 0.04.
    const int steps = std::max(1, static_cast<int>(std::ceil((p2.x - p1.x) / kSampleStep)));
    for (int s = 0; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      const float t2 = t * t, t3 = t2 * t;
      glm::vec2 p =
          0.5f * (2.0f * p1 + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
      // A spline can overshoot in x between close points: keep x on the straight line.
      p.x = p1.x + (p2.x - p1.x) * t;
      out.push_back(p);
    }
  }
  out.push_back(c.back());
  return out;
}

// The upper half of the silhouette: a light fill with a dark rim along the profile and the
// ends, but not along the axis, where the two halves meet. Rows run up from the axis.
std::shared_ptr<platform::Texture2D> DrawUpperHalf(const std::vector<glm::vec2>& profile,
                                                   const BlankSize& blank) {
  const int w = static_cast<int>(blank.width * kPixelsPerUnit);
  // The 4 spare rows hold the rim above a profile at full radius: a height of 2.5 is 160 pixels,
  // the rim reaches 163, and the texture has 164 rows.
  const int h = static_cast<int>(std::ceil(blank.height * kPixelsPerUnit)) + 4;
  auto texture = std::make_shared<platform::Texture2D>(w, h, platform::Color::Clear());
  const float rim = 3.0f;  // pixels
  const platform::Color fill{1, 1, 1, 0.3f}, edge{0.22f, 0.12f, 0.06f, 1};
  const std::array<uint8_t, 4> fillBytes = platform::ColorBytes(fill);
  std::vector<uint8_t>& rgba = texture->mutableRgba();
  // Each column's profile height in pixels, taken at the column's centre and kept because the
  // loops below also look up to three columns to either side.
  std::vector<float> radius(static_cast<size_t>(w));
  for (int px = 0; px < w; ++px)
    radius[static_cast<size_t>(px)] =
        RadiusAt(profile, -blank.width / 2 + (px + 0.5f) / kPixelsPerUnit) * kPixelsPerUnit;
  for (int px = 0; px < w; ++px) {
    const float r = radius[static_cast<size_t>(px)];
    // Below every neighbouring column's profile and a rim's width under this one, a pixel is
    // plain fill: no rim reaches it.
    float lowest = r;
    for (int k = -3; k <= 3; ++k)
      lowest = std::min(lowest, radius[static_cast<size_t>(std::clamp(px + k, 0, w - 1))]);
    const bool nearEnd = px < rim || px >= w - rim;
    for (int row = 0; row < h; ++row) {
      const float y = row + 0.5f;
      if (y > r + rim) continue;
      // A shortcut for the bulk of the pixels; the full computation below would give them a blend
      // of 0, which is the same fill.
      if (!nearEnd && y < lowest && std::fabs(r - y) >= rim) {
        std::copy(fillBytes.begin(), fillBytes.end(),
                  &rgba[(static_cast<size_t>(row) * static_cast<size_t>(w) + px) * 4]);
        continue;
      }
      // Distance to the rim: the profile above, and the neighbouring columns (steep sides).
      float d = std::fabs(r - y);
      // On a steep step the height difference alone would leave the side without a rim. Where the
      // profile drops from 140 to 100 two columns away, the pixel at y = 120.5 is 19.5 from its
      // own profile but only 2 from the step, so it gets the edge colour.
      for (int k = -3; k <= 3; ++k) {
        const int q = std::clamp(px + k, 0, w - 1);
        const float rq = radius[static_cast<size_t>(q)];
        if (y <= std::max(r, rq) && y >= std::min(r, rq)) d = std::min(d, std::fabs(float(k)));
      }
      if (nearEnd) d = std::min(d, std::min<float>(px, w - 1 - px));
      // Full edge colour up to 2 pixels away, fading to none at 3: a distance of 2.5 gives 0.5.
      const float a = std::clamp(rim - d, 0.0f, 1.0f);
      // Outside the profile the blend starts from transparent, so the rim's outer side fades out
      // instead of ending in fill.
      platform::Color c = y <= r ? fill : platform::Color::Clear();
      c = {c.r + (edge.r - c.r) * a, c.g + (edge.g - c.g) * a, c.b + (edge.b - c.b) * a,
           c.a + (edge.a - c.a) * a};
      texture->SetPixel(px, row, c);
    }
  }
  texture->Apply();
  return texture;
}

// The lower half: the upper one mirrored, its rows running down from the axis.
std::shared_ptr<platform::Texture2D> Mirrored(const platform::Texture2D& upper) {
  auto texture = std::make_shared<platform::Texture2D>(upper.width(), upper.height());
  const size_t row = static_cast<size_t>(upper.width()) * 4;
  const std::vector<uint8_t>& from = upper.rgba();
  std::vector<uint8_t>& to = texture->mutableRgba();
  // Source row y lands in row height - 1 - y, so the axis row 0 becomes the last row, where the
  // lower sprite has its pivot.
  for (size_t y = 0; y < static_cast<size_t>(upper.height()); ++y)
    std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                to.end() - static_cast<std::ptrdiff_t>((y + 1) * row));
  texture->Apply();
  return texture;
}

}  // namespace

// The profile must not be empty. The segment found has a.x < x <= b.x, so the division is never by
// zero. Between (0, 1) and (2, 2), x = 0.5 gives 1.25.
float RadiusAt(const std::vector<glm::vec2>& profile, float x) {
  if (x <= profile.front().x) return profile.front().y;
  for (size_t i = 1; i < profile.size(); ++i)
    if (x <= profile[i].x) {
      const glm::vec2 a = profile[i - 1], b = profile[i];
      return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
  return profile.back().y;
}

std::vector<glm::vec2> OutlineOf(const std::vector<glm::vec2>& profile) {
  std::vector<glm::vec2> outline;
  outline.reserve(profile.size() + 2);
  outline.emplace_back(profile.front().x, 0.0f);
  for (const glm::vec2& p : profile) outline.emplace_back(p.x, -p.y);
  outline.emplace_back(profile.back().x, 0.0f);
  return outline;
}

PatternOutline MakePatternOutline(std::string name, std::vector<glm::vec2> profile,
                                  const BlankSize& blank) {
  PatternOutline pattern{std::move(name), std::move(profile), nullptr, nullptr};
  // Reads the profile from the pattern, since the parameter has been moved from by now.
  pattern.upperHalf = DrawUpperHalf(pattern.profile, blank);
  pattern.lowerHalf = Mirrored(*pattern.upperHalf);
  return pattern;
}

// All or nothing: the first faulty pattern ends the load, and those already read are dropped.
std::optional<std::vector<PatternOutline>> LoadPatterns(const std::filesystem::path& assetsDir,
                                                        const BlankSize& blank,
                                                        std::string& error) {
  const std::string file = (assetsDir / "patterns.json").string();
  std::string parseError;
  const auto root = platform::JsonValue::ParseFile(file, &parseError);
  if (!root) {
    error = file + ": " + parseError;
    return std::nullopt;
  }
  const platform::JsonValue list = (*root)["patterns"];
  if (!list.isArray() || list.size() == 0) {
    error = file + ": needs a non-empty list \"patterns\"";
    return std::nullopt;
  }
  std::vector<PatternOutline> patterns;
  for (size_t i = 0; i < list.size(); ++i) {
    PatternOutline pattern;
    pattern.name = list[i]["name"].AsString("pattern " + std::to_string(i));
    const platform::JsonValue points = list[i]["points"];
    std::vector<glm::vec2> control;
    // NAN as the fallback lets the finite check below catch a bad coordinate, where 0 could pass
    // for a real one.
    for (size_t k = 0; k < points.size(); ++k)
      control.emplace_back(points[k][0].AsFloat(NAN), points[k][1].AsFloat(NAN));
    auto fail = [&](const std::string& what) {
      error = file + ": pattern \"" + pattern.name + "\" " + what;
      return std::nullopt;
    };
    if (control.size() < 2) return fail("needs at least two [x, radius] points");
    for (size_t k = 0; k < control.size(); ++k) {
      const glm::vec2 p = control[k];
      // Must come first: comparisons with NAN are false, so the checks below would let it through.
      if (!std::isfinite(p.x) || !std::isfinite(p.y))
        return fail("has a point that is not [x, radius]");
      if (k > 0 && p.x <= control[k - 1].x) return fail("needs x to increase from point to point");
      if (p.y < kMinimumRadius || p.y > blank.height)
        return fail("has a radius outside the blank (" + std::to_string(kMinimumRadius) + " to " +
                    std::to_string(blank.height) + ")");
    }
    // A small tolerance, as the coordinates are floats. For a width of 10 the ends must be at -5
    // and 5.
    if (std::fabs(control.front().x + blank.width / 2) > 1e-4f ||
        std::fabs(control.back().x - blank.width / 2) > 1e-4f)
      return fail("must run the blank's whole length, x from " + std::to_string(-blank.width / 2) +
                  " to " + std::to_string(blank.width / 2));
    std::vector<glm::vec2> profile = Sample(control);
    // The curve can leave the range even when its control points keep to it: radii 1, 2.5, 2.5, 1
    // reach about 2.69 midway, which a blank of radius 2.5 cuts back to 2.5.
    for (glm::vec2& p : profile) p.y = std::clamp(p.y, kMinimumRadius, blank.height);
    patterns.push_back(MakePatternOutline(pattern.name, std::move(profile), blank));
  }
  return patterns;
}

PatternContructor* BuildPatternTemplate(platform::Scene& scene, const PatternOutline& pattern,
                                        const BlankSize& blank) {
  platform::GameObject* root = scene.CreateTemplate("Pattern " + pattern.name);
  auto* constructor = root->AddComponent<PatternContructor>();
  constructor->width = blank.width;
  constructor->halfHeight = blank.height;

  // Laid over the wood, whatever its depth: the guide over the blank shows the target.
  const auto overlay = std::make_shared<platform::Material>("Spindle/SpriteOverlay");
  auto half = [&](const char* name, bool lower) {
    platform::GameObject* object = scene.CreateObject(name, &root->transform());
    auto* renderer = object->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Whole(lower ? pattern.lowerHalf : pattern.upperHalf,
                                               static_cast<float>(kPixelsPerUnit));
    renderer->sprite->pivotY = lower ? 1.0f : 0.0f;  // both halves meet at the axis
    renderer->sharedMaterial = overlay;
    renderer->sortingOrder = 4;
    return renderer;
  };
  constructor->rendererTop = half("Top", false);
  constructor->rendererBot = half("Bottom", true);
  // The upper half alone, the same sprite object the top renderer shows.
  constructor->sprite = constructor->rendererTop->sprite;

  platform::GameObject* outline = scene.CreateObject("Outline", &root->transform());
  auto* collider = outline->AddComponent<platform::EdgeCollider2D>();
  collider->isTrigger = true;
  collider->SetPoints(OutlineOf(pattern.profile));
  constructor->edgeCollider2D = collider;
  return constructor;
}

}  // namespace spindle
