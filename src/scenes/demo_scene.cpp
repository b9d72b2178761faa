/*
 * Builds a showcase scene without reading any asset file: the textures are computed pixel by pixel
 * and the vase is revolved from a formula. BuildDemoScene creates the camera, light, backdrop,
 * vase, chisel, shavings and widgets in turn, and hands the generated textures to their materials
 * and sprites. After that two components carry the motion and layout: Spinner turns the piece in
 * Update, and FitWidth adjusts the camera and its backdrop in LateUpdate. The scores and labels
 * are fixed texts with no game logic behind them.
 */
#include "scenes/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "presentation/ui_kit.h"

namespace scenes {
namespace {

using platform::Color;
using platform::Texture2D;

// Turns its object about a local axis at a steady rate, as the lathe turns the piece.
class Spinner : public platform::Component {
 public:
  glm::vec3 axis{1, 0, 0};
  float degreesPerSecond = 90;

 protected:
  void Update() override {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 120 degrees per
    // second a frame of 1/60 s turns the object by 2 degrees.
    transform().Rotate(axis, degreesPerSecond * engine().time().deltaTime());
  }
};

// Widens the camera's vertical field of view on narrow screens so that `halfWidth` world
// units either side of the centre stay in view at `distance`, and stretches the backdrop (a
// unit quad under the camera) over the whole view.
class FitWidth : public platform::Component {
 public:
  float halfWidth = 2.2f;
  float distance = 10;
  // Lower bound of the clamp in LateUpdate, in degrees. It must not exceed the upper bound of 100,
  // since std::clamp requires ordered bounds.
  float minimumFieldOfView = 40;
  platform::Ref<platform::GameObject> backdrop;

 protected:
  void VisitRefs(platform::RefVisitor& visit) override { visit(backdrop); }
  void LateUpdate() override {
    // The camera is looked up on this component's own object, so FitWidth does nothing unless it
    // sits beside a Camera.
    auto* camera = gameObject().GetComponent<platform::Camera>();
    if (!camera) return;
    // The floor keeps the division below finite when the view has no width yet.
    const float aspect = std::max(camera->aspect(), 0.1f);
    // Half the width divided by the aspect is the half height that must be visible. At aspect 0.5
    // that is 4.4 units at distance 10, so the angle is 2 * atan(0.44), about 47.5 degrees. At
    // aspect 1 the result is about 25 degrees, which the clamp raises to 40.
    const float fov = 2 * std::atan(halfWidth / aspect / distance) * 180 / 3.14159265f;
    camera->fieldOfView = std::clamp(fov, minimumFieldOfView, 100.0f);
    if (!backdrop) return;
    // The local z equals the distance from the camera only while the backdrop is the camera's
    // child and is not shifted behind it.
    const float depth = backdrop->transform().localPosition().z;
    // The visible height at a depth is 2 * depth * tan(fov / 2); dividing by 360 instead of 180
    // takes the half angle. The factor 2.02 adds one percent so that no gap shows at the border:
    // at depth 40 and 40 degrees the quad is about 29.4 high against 29.1 visible.
    const float height = 2.02f * depth * std::tan(camera->fieldOfView * 3.14159265f / 360);
    backdrop->transform().SetLocalScale({height * aspect, height, 1});
  }
};

// Using floor keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75.
float Fract(float x) {
  return x - std::floor(x);
}

// Cheap smooth value noise, enough for grain.
float Noise(float x, float y) {
  // Maps a lattice point to a repeatable value from 0 to 1. The arithmetic is unsigned because it
  // is meant to wrap around, which would be undefined for signed integers.
  auto hash = [](int i, int j) {
    const uint32_t h =
        static_cast<uint32_t>(i) * 374761393u + static_cast<uint32_t>(j) * 668265263u;
    const uint32_t m = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((m ^ (m >> 16)) & 0xffff) / 65535.0f;
  };
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  const float fx = Fract(x), fy = Fract(y);
  // These smoothstep weights have zero slope at both ends of a cell, so neighbouring cells join
  // without visible creases. A fraction of 0.25 becomes 0.156, while 0.5 stays 0.5.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float a = hash(i, j), b = hash(i + 1, j), c = hash(i, j + 1), d = hash(i + 1, j + 1);
  // Blends along x on the lower and upper lattice rows, then between the two along y. As a
  // weighted mean of four hashes the result stays within 0 to 1.
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// Blends all four channels, alpha included: t = 0 gives a, t = 1 gives b. t is not clamped here,
// so the caller keeps it in range.
Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Maple-like wood: grain lines running along the axis (u), wavering around it (v).
std::shared_ptr<Texture2D> MakeWoodTexture() {
  const int w = 256, h = 256;
  auto texture = std::make_shared<Texture2D>(w, h);
  const Color light{0.86f, 0.67f, 0.45f, 1}, dark{0.62f, 0.41f, 0.22f, 1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
      // Coarse noise bends the grain lines broadly and finer noise adds a small tremble. Both are
      // added to the phase of the sine below, so they shift the lines without changing their
      // contrast.
      const float warp = Noise(u * 6, v * 3) * 2.5f + Noise(u * 20, v * 9) * 0.4f;
      // Without the warp this makes 22 full light and dark cycles over v, each scaled to 0..1.
      const float rings = 0.5f + 0.5f * std::sin((v * 22 + warp) * 6.2831853f);
      const float fleck = Noise(u * 90, v * 40);
      // Cubing leaves only the crests dark, which gives thin lines on a light ground: a ring value
      // of 0.5 contributes just 0.09, a value of 1 the full 0.75. The fleck adds at most 0.2.
      const float t = std::clamp(std::pow(rings, 3.0f) * 0.75f + fleck * 0.2f, 0.0f, 1.0f);
      texture->SetPixel(x, y, Mix(light, dark, t));
    }
  texture->wrap = Texture2D::Wrap::Repeat;
  texture->name = "demo wood";
  texture->Apply();
  return texture;
}

// Paint as the painter leaves it: bands around the piece in the side's layout (u 0.1..0.9).
std::shared_ptr<Texture2D> MakePaintTexture() {
  const int size = 256;
  // Starting fully transparent leaves everything between the bands without paint.
  auto texture = std::make_shared<Texture2D>(size, size, Color::Clear());
  struct Band {
    float from, to;
    Color color;
  };
  const Band bands[] = {{0.26f, 0.29f, {0.11f, 0.36f, 0.62f, 1}},
                        {0.31f, 0.325f, {0.95f, 0.78f, 0.25f, 1}},
                        {0.62f, 0.70f, {0.74f, 0.18f, 0.16f, 1}},
                        {0.72f, 0.735f, {0.11f, 0.36f, 0.62f, 1}}};
  for (int x = 0; x < size; ++x) {
    // Sampled at the centre of the pixel column, so the band from 0.31 to 0.325 covers columns 79
    // to 82.
    const float u = (static_cast<float>(x) + 0.5f) / size;
    for (const Band& band : bands) {
      // The bands do not overlap; if two did, the later one in the table would overwrite the
      // earlier.
      if (u < band.from || u > band.to) continue;
      for (int y = 0; y < size; ++y) texture->SetPixel(x, y, band.color);
    }
  }
  texture->name = "demo paint";
  texture->Apply();
  return texture;
}

// A round-nosed chisel pointing up: steel blade over a wooden handle with a brass ferrule.
std::shared_ptr<Texture2D> MakeChiselTexture() {
  const int w = 48, h = 256;
  auto texture = std::make_shared<Texture2D>(w, h, Color::Clear());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Signed distance from the centre line, from -23.5 to 23.5, so one width test serves both
      // sides.
      const float cx = (static_cast<float>(x) + 0.5f) - w * 0.5f;
      const float fy = static_cast<float>(y) + 0.5f;
      Color c = Color::Clear();
      if (fy < 120) {  // handle, slightly bulged
        // The half width grows from 17 pixels at the ends of the handle to 21 in its middle, at fy
        // = 60.
        const float half = 17 + 4 * std::sin(fy / 120 * 3.14159f);
        if (std::abs(cx) < half) {
          // The cosine darkens the colour towards the edges, from full brightness in the middle to
          // about 0.79 at the rim, so the flat sprite looks round. The ferrule and blade use the
          // same device with stronger contrast.
          const float shade = 0.75f + 0.25f * std::cos(cx / half * 1.4f);
          c = {0.45f * shade, 0.25f * shade, 0.12f * shade, 1};
        }
      } else if (fy < 136) {  // ferrule
        if (std::abs(cx) < 15) {
          const float shade = 0.7f + 0.3f * std::cos(cx / 15 * 1.4f);
          c = {0.85f * shade, 0.68f * shade, 0.3f * shade, 1};
        }
      } else {  // blade with a rounded nose
        const float half = 9;
        const float nose = 236;
        bool inside = std::abs(cx) < half && fy < nose;
        // From row 236 the straight sides give way to a half disc of the blade's own half width,
        // so the outline continues without a step and ends 9 pixels higher.
        if (fy >= nose) inside = cx * cx + (fy - nose) * (fy - nose) < half * half;
        if (inside) {
          const float shade = 0.65f + 0.35f * std::cos(cx / half * 1.3f);
          c = {0.72f * shade, 0.75f * shade, 0.8f * shade, 1};
        }
      }
      texture->SetPixel(x, y, c);
    }
  texture->name = "demo chisel";
  texture->Apply();
  return texture;
}

// A soft round flake for the shavings.
std::shared_ptr<Texture2D> MakeFlakeTexture() {
  const int size = 32;
  auto texture = std::make_shared<Texture2D>(size, size, Color::Clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      // Distance from the centre in units of the half size: 1 at the middle of each side, more in
      // the corners, where the clamp below brings alpha to 0.
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp(1 - d, 0.0f, 1.0f);
      // Multiplying by 2.2 and capping makes a solid core out to about 0.55 of the radius, with
      // the fade confined to the rest.
      texture->SetPixel(x, y, {1, 1, 1, std::min(1.0f, a * 2.2f)});
    }
  texture->Apply();
  return texture;
}

}  // namespace

// Samples the radius formula at evenly spaced points and revolves the profile. It needs at least 2
// rings, because the step divides by rings - 1.
std::shared_ptr<platform::Mesh> MakeVaseMesh(int rings, int segments) {
  // A vase lying on the lathe axis: foot, belly, waist, neck and lip (x along the axis).
  std::vector<glm::vec2> profile;
  for (int i = 0; i < rings; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(rings - 1);
    const float x = -1.8f + 3.6f * t;
    // A shifted sine forms the belly, one narrow bell curve pinches it around t = 0.78 and another
    // widens the lip around t = 0.97. Halfway along, both curves are practically 0 and the radius
    // is about 0.74; at the pinch it is about 0.29.
    float r = 0.42f + 0.36f * std::sin(t * 3.14159f * 1.15f + 0.25f) -
              0.16f * std::exp(-std::pow((t - 0.78f) / 0.08f, 2.0f)) +
              0.08f * std::exp(-std::pow((t - 0.97f) / 0.03f, 2.0f));
    // Replaces the formula over the first 5 percent with a straight flare from 0.46 to 0.52. With
    // the default 60 rings that is the first three points.
    if (t < 0.05f) r = 0.46f + (t / 0.05f) * 0.06f;  // the foot
    // The floor keeps the profile off the axis if the terms above are retuned.
    profile.push_back({x, std::max(r, 0.2f)});
  }
  auto mesh = platform::MakeRevolution(profile, segments);
  mesh->name = "demo vase";
  return mesh;
}

void BuildDemoScene(platform::Engine& engine) {
  platform::Scene& scene = engine.scene();

  auto* cameraObject = scene.CreateObject("Main Camera");
  // Ten units from the lathe axis, the same as FitWidth's default distance; moving the camera
  // means changing both.
  cameraObject->transform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<platform::Camera>();
  camera->isMainCamera = true;
  // Only a starting value: FitWidth sets the field of view again in its LateUpdate.
  camera->fieldOfView = 40;
  camera->backgroundColor = {0.16f, 0.12f, 0.1f, 1};

  auto* lightObject = scene.CreateObject("Light");
  // The light travels right, down and away from the camera, so the piece is lit from the upper
  // left. The direction is normalised because glm's look-at functions expect a unit vector.
  lightObject->transform().SetRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(0.45f, -0.55f, 1)), glm::vec3(0, 1, 0)));
  lightObject->AddComponent<platform::DirectionalLight>()->intensity = 0.95f;
  scene.renderSettings.ambientLight = {0.38f, 0.36f, 0.4f, 1};

  // The backdrop, far behind everything and fitted to the view.
  auto* background = scene.CreateObject("Background", &cameraObject->transform());
  // As a child of the camera the backdrop follows it, and its local z of 40 is the depth from
  // which FitWidth computes its size.
  background->transform().SetLocalPosition({0, 0, 40});
  background->AddComponent<platform::MeshFilter>()->sharedMesh = platform::MakeQuad(1, 1);
  cameraObject->AddComponent<FitWidth>()->backdrop = background;
  auto* backgroundRenderer = background->AddComponent<platform::MeshRenderer>();
  backgroundRenderer->sortingOrder = -100;
  backgroundRenderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Background");
  backgroundRenderer->sharedMaterial->SetColor("_LightColor", Color{0.96f, 0.86f, 0.7f, 1});
  backgroundRenderer->sharedMaterial->SetColor("_DarkColor", Color{0.45f, 0.3f, 0.24f, 1});

  // The turned piece, spinning on the lathe axis.
  auto* piece = scene.CreateObject("Turned Piece");
  piece->transform().SetPosition({0, 0.7f, 0});
  piece->AddComponent<platform::MeshFilter>()->sharedMesh = MakeVaseMesh();
  auto* pieceRenderer = piece->AddComponent<platform::MeshRenderer>();
  pieceRenderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Wood");
  pieceRenderer->sharedMaterial->SetTexture("_MainTex", MakeWoodTexture());
  pieceRenderer->sharedMaterial->SetTexture("_PaintTex", MakePaintTexture());
  pieceRenderer->sharedMaterial->SetColor("_Color", Color{1, 0.97f, 0.93f, 1});
  // One full turn every three seconds, in place of Spinner's default of 90 degrees per second.
  piece->AddComponent<Spinner>()->degreesPerSecond = 120;

  // The chisel below the piece, as the player holds it.
  auto* chisel = scene.CreateObject("Chisel");
  // Moved 0.9 towards the camera to clear the vase, whose belly can reach a radius of at most 0.42
  // + 0.36 = 0.78.
  chisel->transform().SetPosition({0.35f, -0.02f, -0.9f});
  chisel->transform().SetLocalEulerAngles({0, 0, 8});
  auto* chiselSprite = chisel->AddComponent<platform::SpriteRenderer>();
  chiselSprite->sprite = platform::Sprite::Whole(MakeChiselTexture(), 210);
  chiselSprite->sprite->pivotY = 1;  // the nose sits at the object's position
  chiselSprite->sortingOrder = 5;

  // Shavings flying off where the chisel meets the wood.
  auto* shavings = scene.CreateObject("Shavings");
  // Shares x and z with the chisel, so the flakes start at its nose; move the two together.
  shavings->transform().SetPosition({0.35f, 0.0f, -0.9f});
  shavings->transform().SetRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(0.6f, 0.5f, -0.4f)), glm::vec3(0, 1, 0)));
  auto* particles = shavings->AddComponent<platform::ParticleSystem>();
  particles->emissionRate = 90;
  particles->startLifetime = 0.9f;
  particles->startLifetimeRandom = 0.5f;
  particles->startSpeed = 2.2f;
  particles->startSpeedRandom = 1.6f;
  particles->startSize = 0.07f;
  particles->startSizeRandom = 0.07f;
  particles->endSizeScale = 0.6f;
  particles->coneAngle = 40;
  particles->gravityModifier = 0.45f;
  particles->startColor = {0.95f, 0.8f, 0.58f, 1};
  // The same warm tone darkened, with alpha 0, so a flake fades out instead of vanishing at full
  // strength.
  particles->endColor = {0.85f, 0.65f, 0.42f, 0};
  particles->startRotationRandom = 180;
  particles->material = std::make_shared<platform::Material>("Spindle/Particle");
  particles->material->SetTexture("_MainTex", MakeFlakeTexture());

  // Widgets: a title, a score panel with a bar, and a button.
  auto* canvasObject = scene.CreateObject("Canvas");
  canvasObject->AddComponent<platform::Canvas>();
  // Creates a placed child and returns the object, leaving the caller to add the component it
  // wants. An anchor of (0.5, 1) measures from the top centre and (0.5, 0) from the bottom centre,
  // hence the negative y of the titles and the positive y of the panel and button.
  auto widget = [&scene](const char* name, platform::GameObject* parent, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size) {
    platform::GameObject* object = scene.CreateObject(name, &parent->transform());
    object->AddComponent<platform::RectTransform>()->Place(anchor, position, size);
    return object;
  };

  auto* title = widget("Title", canvasObject, {0.5f, 1}, {0, -170}, {1000, 160})
                    ->AddComponent<platform::Text>();
  title->text = "Spindle";
  title->bold = true;
  title->fontSize = 120;
  title->alignment = platform::TextAnchor::MiddleCenter;
  title->color = {0.25f, 0.14f, 0.08f, 1};
  auto* subtitle = widget("Subtitle", canvasObject, {0.5f, 1}, {0, -275}, {1000, 70})
                       ->AddComponent<platform::Text>();
  subtitle->text = "turn it, sand it, paint it";
  subtitle->fontSize = 46;
  subtitle->alignment = platform::TextAnchor::MiddleCenter;
  subtitle->color = {0.36f, 0.22f, 0.13f, 1};

  auto* panel = widget("Score Panel", canvasObject, {0.5f, 0}, {0, 560}, {760, 150});
  auto* panelImage = panel->AddComponent<platform::Image>();
  panelImage->sprite = spindle::ui::RoundedSprite(380, 75, 22);
  panelImage->color = {0.2f, 0.13f, 0.09f, 0.82f};
  auto* label =
      widget("Accuracy", panel, {0.5f, 0.5f}, {0, 30}, {700, 60})->AddComponent<platform::Text>();
  label->text = "Accuracy 87%";
  label->fontSize = 44;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->color = {1, 0.93f, 0.8f, 1};
  auto* barBack =
      widget("Bar", panel, {0.5f, 0.5f}, {0, -35}, {660, 28})->AddComponent<platform::Image>();
  barBack->color = {0.1f, 0.07f, 0.05f, 1};
  // Has the same place and size as the bar behind it and is created after it, so the unfilled part
  // of the back remains visible.
  auto* bar =
      widget("Fill", panel, {0.5f, 0.5f}, {0, -35}, {660, 28})->AddComponent<platform::Image>();
  bar->type = platform::Image::Type::Filled;
  // Must be kept in step by hand with the 87% written in the label; nothing computes either from
  // the other.
  bar->fillAmount = 0.87f;
  bar->color = {0.95f, 0.7f, 0.25f, 1};

  auto* buttonObject = widget("Next Button", canvasObject, {0.5f, 0}, {0, 300}, {520, 150});
  auto* buttonImage = buttonObject->AddComponent<platform::Image>();
  buttonImage->sprite = spindle::ui::RoundedSprite(260, 75, 37);
  buttonImage->color = {0.23f, 0.55f, 0.3f, 1};
  buttonObject->AddComponent<platform::Button>();
  auto* buttonText = widget("Label", buttonObject, {0.5f, 0.5f}, {0, 0}, {500, 130})
                         ->AddComponent<platform::Text>();
  buttonText->text = "NEXT";
  buttonText->bold = true;
  buttonText->fontSize = 64;
  buttonText->alignment = platform::TextAnchor::MiddleCenter;
  // Lets a press on the caption reach the button beneath instead of being caught by the text.
  buttonText->raycastTarget = false;
}

}  // namespace scenes
