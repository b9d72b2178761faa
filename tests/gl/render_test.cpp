#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/quaternion.hpp>

#include "gl/gl_test_support.h"
#include "platform/gl/gl_shaders.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"

namespace {

using platform::Color;
using platform::Graphics;
using platform::RenderTexture;
using platform::Texture2D;
using testing_support::Rgba;
using testing_support::TexelAt;

class RenderTest : public testing_support::GlTest {
 protected:
  // A camera at (0, 0, -6) looking along +z at the origin, on a grey background.
  platform::Camera* AddCamera(bool orthographic = false) {
    auto* object = engine->scene().CreateObject("Camera");
    object->transform().SetPosition({0, 0, -6});
    auto* camera = object->AddComponent<platform::Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = 2;
    camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
    camera->isMainCamera = true;
    return camera;
  }
  // A white light of half strength shining the way the camera looks.
  void AddLight() {
    auto* light = engine->scene().CreateObject("Light");
    light->AddComponent<platform::DirectionalLight>()->intensity = 0.5f;
  }
  platform::GameObject* AddMesh(std::shared_ptr<platform::Mesh> mesh,
                                std::shared_ptr<platform::Material> material) {
    auto* object = engine->scene().CreateObject("Mesh");
    object->AddComponent<platform::MeshFilter>()->sharedMesh = std::move(mesh);
    object->AddComponent<platform::MeshRenderer>()->sharedMaterial = std::move(material);
    return object;
  }
};

// A cylinder along x, turned by 50 degrees so that its +x cap looks towards the camera: the
// side facing the camera (lit by cos 50) and the cap (by sin 50) catch the light from the
// camera: about 174 and 189 of 255. Wrong winding or culling shows the inside faces instead,
// turned away from the light: ambient only, about 92.
TEST_F(RenderTest, LitMeshShowsItsFrontFacesAndCaps) {
  platform::Camera* camera = AddCamera();
  AddLight();
  auto wood = std::make_shared<platform::Material>("Spindle/Wood");
  auto* piece = AddMesh(platform::MakeRevolution({{-1.5f, 1}, {1.5f, 1}}, 48), wood);
  piece->transform().SetRotation(glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 1, 0)));

  auto frame = DrawFrame();
  ASSERT_NE(frame, nullptr);
  // The side nearest the camera.
  const glm::vec3 side =
      camera->WorldToScreenPoint(piece->transform().TransformPoint({-0.6f, 0, -1}));
  const Rgba sidePixel = TexelAt(*frame, static_cast<int>(side.x), static_cast<int>(side.y));
  EXPECT_GT(sidePixel.r, 150) << sidePixel;
  // The +x cap's centre.
  const glm::vec3 cap = camera->WorldToScreenPoint(piece->transform().TransformPoint({1.5f, 0, 0}));
  const Rgba capPixel = TexelAt(*frame, static_cast<int>(cap.x), static_cast<int>(cap.y));
  EXPECT_GT(capPixel.r, 150) << capPixel;
  // Outside the piece: the camera's background.
  EXPECT_EQ(TexelAt(*frame, 1, 1), (Rgba{51, 51, 51, 255}));
}

TEST_F(RenderTest, WoodLaysPaintOverTheSkinByItsAlpha) {
  AddCamera(true);
  auto skin = std::make_shared<Texture2D>(2, 2, Color{0, 0, 1, 1});
  auto paint = std::make_shared<Texture2D>(2, 2, Color{1, 0, 0, 1});
  paint->filter = Texture2D::Filter::Point;
  paint->SetPixel(0, 0, Color::Clear());
  paint->SetPixel(0, 1, Color::Clear());  // left half unpainted
  auto wood = std::make_shared<platform::Material>("Spindle/Wood");
  wood->SetTexture("_MainTex", skin);
  wood->SetTexture("_PaintTex", paint);
  engine->scene().renderSettings.ambientLight = Color::White();  // unlit: the albedo itself
  AddMesh(platform::MakeQuad(4, 4), wood);
  auto frame = DrawFrame();
  EXPECT_EQ(TexelAt(*frame, 10, 32), (Rgba{0, 0, 255, 255}));
  EXPECT_EQ(TexelAt(*frame, 54, 32), (Rgba{255, 0, 0, 255}));
}

// A pass with a clear sampler draws its other build exactly while the texture there holds
// nothing but transparent black: made so or cleared so, and not drawn into since. The test
// shader shows which build drew (red for the clear one) and, in the other, the texture's alpha.
TEST_F(RenderTest, TheClearSamplersBuildDrawsWhileItsTextureHoldsNothing) {
  platform::gl::ShaderPassSource pass;
  pass.vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 spindle_Model;
uniform mat4 spindle_View;
uniform mat4 spindle_Projection;
void main() { gl_Position = spindle_Projection * spindle_View * spindle_Model * vec4(a_position, 1.0); }
)";
  pass.fragment = R"(#version 330 core
uniform sampler2D _Tex;
out vec4 fragColor;
void main() {
#ifdef SPINDLE_SAMPLER_CLEAR
  fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#else
  fragColor = vec4(0.0, 1.0, texture(_Tex, vec2(0.5)).a, 1.0);
#endif
}
)";
  pass.cull = platform::gl::Cull::Off;
  pass.textureDefaults["_Tex"] = "clear";
  pass.clearSampler = "_Tex";
  UseBackend({.offscreenScreen = true, .shaders = {{"Test/ClearSampler", {pass}}}});
  AddCamera(true);
  auto material = std::make_shared<platform::Material>("Test/ClearSampler");
  AddMesh(platform::MakeQuad(8, 8), material);
  auto texture = std::make_shared<RenderTexture>(4, 4);
  Graphics& graphics = engine->graphics();
  platform::Material ink("Spindle/UnlitColor");
  ink.SetColor("_Color", {1, 1, 1, 1});
  const Rgba clearBuild{255, 0, 0, 255};
  auto full = [](int alpha) { return Rgba{0, 255, alpha, 255}; };
  struct Step {
    const char* what;
    std::function<void()> act;
    Rgba shown;
  };
  const Step steps[] = {
      {"no texture: the clear default", [] {}, clearBuild},
      {"a new render texture", [&] { material->SetTexture("_Tex", texture); }, clearBuild},
      {"drawn into",
       [&] {
         platform::ActiveRenderTextureScope scope(graphics, texture.get());
         graphics.DrawMeshNow(*platform::MakeQuad(4, 4), glm::mat4(1.0f), ink);
       },
       full(255)},
      {"cleared to transparent black", [&] { graphics.Clear(*texture, Color::Clear()); },
       clearBuild},
      {"cleared to half black", [&] { graphics.Clear(*texture, Color{0, 0, 0, 0.5f}); },
       full(128)},
      {"cleared as the active target",
       [&] {
         platform::ActiveRenderTextureScope scope(graphics, texture.get());
         graphics.ClearRenderTarget(false, true, Color::Clear());
       },
       clearBuild},
      {"blitted into", [&] { graphics.Blit(Texture2D(4, 4, Color::White()), texture.get()); },
       full(255)},
      {"copied into",
       [&] {
         RenderTexture source(4, 4);
         graphics.Clear(*texture, Color::Clear());
         graphics.Clear(source, Color::White());
         graphics.CopyRect(source, *texture, 0, 0, 4, 4);
       },
       full(255)},
      {"an image of transparent black", [&] {
         material->SetTexture("_Tex", std::make_shared<Texture2D>(4, 4, Color::Clear()));
       },
       full(0)},
  };
  for (const Step& step : steps) {
    step.act();
    EXPECT_EQ(TexelAt(*DrawFrame(), 32, 32), step.shown) << step.what;
  }
}

// The wood's build for a clear paint texture draws exactly what reading that texture draws.
TEST_F(RenderTest, WoodLooksTheSameWithoutReadingAClearPaintTexture) {
  AddCamera();
  AddLight();
  auto skin = std::make_shared<Texture2D>(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) skin->SetPixel(x, y, Color{x / 7.0f, y / 7.0f, 0.4f, 1});
  auto wood = std::make_shared<platform::Material>("Spindle/Wood");
  wood->SetTexture("_MainTex", skin);
  auto* piece = AddMesh(platform::MakeRevolution({{-2, 0.8f}, {0, 1.2f}, {2, 0.7f}}, 32), wood);
  piece->transform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));
  auto paint = std::make_shared<RenderTexture>(16, 16);
  ASSERT_TRUE(engine->graphics().Create(*paint));
  wood->SetTexture("_PaintTex", paint);
  auto unread = DrawFrame();
  wood->SetTexture("_PaintTex", std::make_shared<Texture2D>(16, 16, Color::Clear()));
  auto read = DrawFrame();
  ASSERT_NE(unread, nullptr);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(unread->rgba(), read->rgba());
  EXPECT_NE(TexelAt(*read, 32, 32), TexelAt(*read, 1, 1));  // the piece is in the picture
}

// Positions taken from the texture coordinates: the quad covers exactly the texels whose
// centres lie in 0.1 .. 0.9 of the render texture.
TEST_F(RenderTest, MeshDrawnByItsTextureCoordinatesCoversItsLayout) {
  platform::gl::ShaderSource uvSpace{"Test/UvSpace", {}};
  platform::gl::ShaderPassSource pass;
  pass.vertex = R"(#version 330 core
layout(location = 2) in vec2 a_uv;
void main() { gl_Position = vec4(a_uv * 2.0 - 1.0, 0.0, 1.0); }
)";
  pass.fragment = R"(#version 330 core
uniform vec4 _Color;
out vec4 fragColor;
void main() { fragColor = _Color; }
)";
  pass.cull = platform::gl::Cull::Off;
  pass.depthTest = false;
  uvSpace.passes.push_back(pass);
  UseBackend({.offscreenScreen = true, .shaders = {uvSpace}});

  auto quad = platform::MakeQuad(5, 7);  // its positions do not matter
  quad->SetUV({{0.1f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}, {0.9f, 0.1f}});
  platform::Material material("Test/UvSpace");
  material.SetColor("_Color", {1, 0.5f, 0, 1});
  RenderTexture target(64, 64);
  engine->graphics().Clear(target, Color::Clear());
  {
    platform::ActiveRenderTextureScope scope(engine->graphics(), &target);
    engine->graphics().DrawMeshNow(*quad, glm::mat4(1.0f), material, 0);
  }
  EXPECT_EQ(engine->graphics().activeTexture(), nullptr);
  auto texels = engine->graphics().Capture(&target);
  ASSERT_NE(texels, nullptr);
  const Rgba paint{255, 128, 0, 255}, empty{0, 0, 0, 0};
  for (int i : {6, 32, 57}) {
    EXPECT_EQ(TexelAt(*texels, i, 6), paint) << i;
    EXPECT_EQ(TexelAt(*texels, 57, i), paint) << i;
    EXPECT_EQ(TexelAt(*texels, 5, i), empty) << i;
    EXPECT_EQ(TexelAt(*texels, i, 58), empty) << i;
  }

  // The shader is that backend's own: one made without it draws nothing with it.
  UseBackend({.offscreenScreen = true});
  engine->graphics().Clear(target, Color::Clear());
  {
    platform::ActiveRenderTextureScope scope(engine->graphics(), &target);
    engine->graphics().DrawMeshNow(*quad, glm::mat4(1.0f), material, 0);
  }
  texels = engine->graphics().Capture(&target);
  ASSERT_NE(texels, nullptr);
  EXPECT_EQ(TexelAt(*texels, 32, 32), empty);
}

TEST_F(RenderTest, CopiesAndClearsWholeTextures) {
  Texture2D pattern(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) pattern.SetPixel(x, y, Color{x / 3.0f, y / 3.0f, 0.5f, 1});
  RenderTexture a(4, 4), b(4, 4);
  a.wrapMode = b.wrapMode = Texture2D::Wrap::Repeat;
  engine->graphics().Blit(pattern, &a);
  engine->graphics().Blit(a, &b);
  auto copied = engine->graphics().Capture(&b);
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->rgba(), pattern.rgba());

  // Clearing one texture leaves the active one and the other texture alone.
  platform::ActiveRenderTextureScope scope(engine->graphics(), &b);
  engine->graphics().Clear(a, Color{0, 1, 0, 0.5f});
  EXPECT_EQ(engine->graphics().activeTexture(), &b);
  EXPECT_EQ(TexelAt(*engine->graphics().Capture(&a), 3, 2), (Rgba{0, 255, 0, 128}));
  EXPECT_EQ(engine->graphics().Capture(&b)->rgba(), pattern.rgba());
  engine->graphics().ClearRenderTarget(true, true, Color::White());
  EXPECT_EQ(TexelAt(*engine->graphics().Capture(&b), 0, 0), (Rgba{255, 255, 255, 255}));
}

TEST_F(RenderTest, ReleasedTextureIsRecreatedOnUse) {
  RenderTexture texture(8, 8);
  EXPECT_FALSE(texture.IsCreated());
  engine->graphics().Clear(texture, Color::White());
  EXPECT_TRUE(texture.IsCreated());
  texture.Release();
  EXPECT_FALSE(texture.IsCreated());
  auto texels = engine->graphics().Capture(&texture);  // a fresh texture is transparent black
  EXPECT_TRUE(texture.IsCreated());
  EXPECT_EQ(TexelAt(*texels, 4, 4), (Rgba{0, 0, 0, 0}));
}

// Overlapping sprites: the higher sorting order draws on top; equal orders draw in the order
// the renderers were made.
TEST_F(RenderTest, SpritesDrawBySortingOrderThenCreation) {
  struct Case {
    int firstOrder, secondOrder;
    Rgba expected;  // first is red, second blue
  };
  const Case cases[] = {{1, 0, {255, 0, 0, 255}},
                        {0, 1, {0, 0, 255, 255}},
                        {0, 0, {0, 0, 255, 255}},
                        {-5, -5, {0, 0, 255, 255}}};
  AddCamera(true);
  auto white = std::make_shared<Texture2D>(16, 16, Color::White());
  auto sprite = platform::Sprite::Whole(white, 8);  // 2 x 2 world units
  for (const Case& c : cases) {
    auto* first = engine->scene().CreateObject("First");
    auto* red = first->AddComponent<platform::SpriteRenderer>();
    red->sprite = sprite;
    red->color = {1, 0, 0, 1};
    red->sortingOrder = c.firstOrder;
    auto* second = engine->scene().CreateObject("Second");
    second->transform().SetPosition({0.5f, 0, 0});
    auto* blue = second->AddComponent<platform::SpriteRenderer>();
    blue->sprite = sprite;
    blue->color = {0, 0, 1, 1};
    blue->sortingOrder = c.secondOrder;
    auto frame = DrawFrame();
    EXPECT_EQ(TexelAt(*frame, 36, 32), c.expected) << c.firstOrder << " vs " << c.secondOrder;
    EXPECT_EQ(TexelAt(*frame, 20, 32), (Rgba{255, 0, 0, 255}));  // only the first is here
    engine->scene().Destroy(first);
    engine->scene().Destroy(second);
    engine->Frame(1.0 / 60);
  }
}

TEST_F(RenderTest, BackgroundIsAVerticalGradientLightAtTheTop) {
  AddCamera(true);
  auto background = std::make_shared<platform::Material>("Spindle/Background");
  background->SetColor("_LightColor", Color{1, 1, 1, 1});
  background->SetColor("_DarkColor", Color{0, 0, 0, 1});
  AddMesh(platform::MakeQuad(20, 4), background);  // exactly the view's height
  auto frame = DrawFrame();
  const Rgba top = TexelAt(*frame, 32, 62), middle = TexelAt(*frame, 32, 32),
             bottom = TexelAt(*frame, 32, 1);
  EXPECT_GT(top.r, 250);
  EXPECT_NEAR(middle.r, 128, 3);
  EXPECT_LT(bottom.r, 5);
}

TEST_F(RenderTest, CameraIntoRenderTextureAndCubeFaces) {
  platform::Camera* camera = AddCamera(true);
  camera->backgroundColor = {0, 0.5f, 1, 1};
  camera->targetTexture = std::make_shared<RenderTexture>(16, 16, 24);
  auto screen = DrawFrame();
  EXPECT_EQ(TexelAt(*screen, 5, 5), (Rgba{0, 0, 0, 255}));  // no camera draws the screen
  EXPECT_EQ(TexelAt(*engine->graphics().Capture(camera->targetTexture.get()), 8, 8),
            (Rgba{0, 128, 255, 255}));

  // Cube faces as cube-map lookups read them: face +X has s along -z and t along -y, face +Z
  // s along +x and t along -y. A red quad straight ahead (+z), a green one above it, a blue
  // one to the right (+x) and towards +z.
  auto quadOf = [this](Color color, glm::vec3 offset, float turn, glm::vec2 size) {
    auto material = std::make_shared<platform::Material>("Spindle/UnlitColor");
    material->SetColor("_Color", color);
    auto* quad = AddMesh(platform::MakeQuad(size.x, size.y), material);
    quad->transform().SetPosition(glm::vec3(0, 0, -6) + offset);
    quad->transform().SetRotation(glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0)));
  };
  quadOf({1, 0, 0, 1}, {0, 0, 3}, 0, {1, 1});
  quadOf({0, 1, 0, 1}, {0, 1.5f, 3}, 0, {1, 1});
  quadOf({0, 0, 1, 1}, {3, 0, 1.5f}, 90, {1, 1});
  camera->targetTexture.reset();
  RenderTexture cube(8, 8, 16);
  cube.dimension = RenderTexture::Dimension::Cube;
  ASSERT_TRUE(camera->RenderToCubemap(cube, 63));
  EXPECT_EQ(camera->transform().rotation(), glm::quat(1, 0, 0, 0));  // restored
  const Rgba sky{0, 128, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255},
      blue{0, 0, 255, 255};
  for (int face : {1, 2, 3, 5}) EXPECT_EQ(TexelAt(*engine->graphics().Capture(&cube, face), 4, 4), sky);
  auto plusZ = engine->graphics().Capture(&cube, 4);
  EXPECT_EQ(TexelAt(*plusZ, 4, 4), red);
  EXPECT_EQ(TexelAt(*plusZ, 4, 1), green);  // above: low t
  EXPECT_EQ(TexelAt(*plusZ, 4, 6), sky);
  auto plusX = engine->graphics().Capture(&cube, 0);
  EXPECT_EQ(TexelAt(*plusX, 2, 4), blue);  // towards +z: low s
  EXPECT_EQ(TexelAt(*plusX, 6, 4), sky);
  EXPECT_FALSE(camera->RenderToCubemap(*std::make_shared<RenderTexture>(8, 8)));  // not a cube
}

TEST_F(RenderTest, SavesTheScreenAsPngTopRowFirst) {
  AddCamera(true);
  auto background = std::make_shared<platform::Material>("Spindle/Background");
  background->SetColor("_LightColor", Color::White());
  background->SetColor("_DarkColor", Color::Black());
  AddMesh(platform::MakeQuad(20, 4), background);
  auto frame = DrawFrame();
  const auto path = dataDir.path() / "shots" / "frame.png";
  ASSERT_TRUE(platform::SavePng(*frame, path));
  auto loaded = Texture2D::LoadPng(path.string());  // loads bottom row first, as GL
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->rgba(), frame->rgba());
  EXPECT_GT(TexelAt(*loaded, 32, 63).r, TexelAt(*loaded, 32, 0).r);
}

}  // namespace
