#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <glm/gtc/constants.hpp>

#include "game/user_data.h"
#include "gl/gl_test_support.h"
#include "painting/painter.h"
#include "painting/painting_controller.h"
#include "platform/render/camera.h"
#include "platform/render/headless_backend.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/assets_data_cache.h"
#include "turning/sin_cos_table.h"
#include "turning/turning_mesh_builder.h"

namespace {

using platform::Color;
using platform::Texture2D;
using spindle::PaintingController;
using testing_support::Rgba;
using testing_support::TexelAt;

constexpr int kScreen = 200;         // pixels; the camera sees 4 × 4 units, 50 pixels a unit
constexpr int kTexture = 128;        // texels of the paint
constexpr int kSegments = 50;        // around the piece
constexpr float kHalfLength = 2.5f;  // the piece runs across the whole screen
constexpr float kBrush = 40;         // pixels

// What paints: GL on the device, or the headless backend on the processor.
enum class Device { Gl, Processor };

// A cylinder of radius 1 along x, lying across the screen of an orthographic camera that
// looks along +z, painted by a painting controller through a small paint texture.
class PaintingScene : public testing_support::GlTest {
 protected:
  void SetUp() override {}

  // The scene, painted by `device`; a test without GL here is skipped. A perspective camera
  // at the same place sees the piece from nearer its middle, and faces away sooner.
  void Open(Device device, bool perspective = false) {
    if (device == Device::Gl && !context) {
      GlTest::SetUp();
      if (IsSkipped()) return;
    } else if (device == Device::Gl) {  // a second scene on the same context
      MakeEngine();
      UseBackend({.offscreenScreen = true});
    } else {
      MakeEngine();
      renderer = std::make_unique<platform::RenderSystem>(
          *engine, std::make_unique<platform::HeadlessBackend>());
    }
    script = platform::ScriptedInput();
    engine->SetInputSource(&script);
    engine->screen().Resize(kScreen, kScreen);
    platform::Scene& scene = engine->scene();

    auto* cameraObject = scene.CreateObject("Camera");
    cameraObject->transform().SetPosition({0, 0, -6});
    auto* camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographic = !perspective;
    camera->orthographicSize = 2;
    camera->isMainCamera = true;

    spindle::SinCosTable::Calculate(kSegments);
    auto mesh = std::make_shared<platform::Mesh>();
    spindle::TurningMeshBuilder::BuildMesh(*mesh, {{-kHalfLength, 1}, {kHalfLength, 1}}, {0, 0},
                                           2 * kHalfLength, 1, kSegments);
    wood = scene.CreateObject("Wood");
    wood->AddComponent<platform::MeshFilter>()->sharedMesh = mesh;
    auto* woodRenderer = wood->AddComponent<platform::MeshRenderer>();
    woodRenderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Wood");

    canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    ui = scene.CreateObject("Paint UI", &canvas->transform());
    ui->AddComponent<platform::RectTransform>()->StretchToParent();
    scene.CreateObject("Colour Controls", &ui->transform());
    scene.CreateObject("Decal Controls", &ui->transform());

    spindle::AssetsDataCache::Instance(*engine);
    auto* object = scene.CreateObject("Painting");
    painter = object->AddComponent<spindle::Painter>();
    painter->brushSize = kBrush;
    painter->color = {1, 0, 0, 1};
    painting = object->AddComponent<PaintingController>();
    painting->textureSize = kTexture;
    painting->uvSpaceMaterial = std::make_shared<platform::Material>("Spindle/UVSpacePaint");
    painting->subjectRenderer = woodRenderer;
    painting->painter = painter;
    painting->gameObjectUI = ui;
    painting->Initialize();
    painter->brushTexture = std::make_shared<Texture2D>(1, 1, Color::White());
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine->Frame(1.0 / 60);
  }
  std::shared_ptr<Texture2D> Paint() {
    return engine->graphics().Capture(painting->mainTexture.get());
  }

  // Where the surface point of texel (x, y) lies on screen and whether it faces the camera;
  // false for texels outside the side's layout (the caps are edge-on to this camera).
  static bool SidePoint(int x, int y, glm::vec2& screen, bool& facing) {
    const float u = (static_cast<float>(x) + 0.5f) / kTexture;
    const float v = (static_cast<float>(y) + 0.5f) / kTexture;
    if (u < 0.1f || u > 0.9f || v > 0.8f) return false;
    const float along = -kHalfLength + (u - 0.1f) / 0.8f * 2 * kHalfLength;
    const float angle = v / 0.8f * 2 * glm::pi<float>();
    screen = {kScreen / 2.0f + 50 * along, kScreen / 2.0f + 50 * std::sin(angle)};
    facing = std::cos(angle) < 0;  // the normal points toward the camera, at -z
    return true;
  }

  // Every texel, sorted by `inside` (a screen point the brush surely covers), `outside` (one
  // it surely misses); texels near an edge of the brush, of the layout or of the lit half are
  // left alone: the mesh is faceted and texels are coarse.
  struct Split {
    int inside = 0, outside = 0;
  };
  template <class Check>
  Split ForTexels(const Texture2D& paint, const std::function<int(glm::vec2)>& classify,
                  Check check) const {
    Split split;
    for (int y = 0; y < kTexture; ++y)
      for (int x = 0; x < kTexture; ++x) {
        glm::vec2 screen;
        bool facing = false;
        int kind = -1;  // outside
        if (SidePoint(x, y, screen, facing)) {
          const float angle = ((static_cast<float>(y) + 0.5f) / kTexture) / 0.8f * 360;
          const bool nearTerminator = std::abs(std::fmod(angle + 360, 180.0f) - 90) < 10;
          if (nearTerminator) continue;
          kind = facing ? classify(screen) : -1;
          if (kind == 0) continue;
        } else if (std::abs((static_cast<float>(x) + 0.5f) / kTexture - 0.1f) < 0.03f ||
                   std::abs((static_cast<float>(x) + 0.5f) / kTexture - 0.9f) < 0.03f) {
          continue;  // the side's ends
        }
        check(TexelAt(paint, x, y), kind > 0, x, y);
        (kind > 0 ? split.inside : split.outside)++;
      }
    return split;
  }

  platform::ScriptedInput script;
  platform::GameObject* wood = nullptr;
  platform::GameObject* canvas = nullptr;
  platform::GameObject* ui = nullptr;
  spindle::Painter* painter = nullptr;
  PaintingController* painting = nullptr;
};

class PaintingTest : public PaintingScene, public testing::WithParamInterface<Device> {
 protected:
  void SetUp() override { Open(GetParam()); }
};

// 1 inside the square brush centred on `centre` by a margin, 0 near its edge, -1 outside.
std::function<int(glm::vec2)> InBrush(glm::vec2 centre, float margin = 3) {
  return [centre, margin](glm::vec2 p) {
    const glm::vec2 d = glm::abs(p - centre);
    const float half = kBrush / 2;
    if (d.x < half - margin && d.y < half - margin) return 1;
    if (d.x > half + margin || d.y > half + margin) return -1;
    return 0;
  };
}

TEST_P(PaintingTest, StrokeColoursTheTexelsUnderTheBrushAndNoOthers) {
  script.Press(0, {100, 100}).MoveTo(0, {101, 100}).Wait(1);
  Frames(3);
  auto paint = Paint();
  ASSERT_NE(paint, nullptr);
  const Split split = ForTexels(*paint, InBrush({101, 100}), [](Rgba t, bool inside, int x, int y) {
    if (inside)
      EXPECT_EQ(t, (Rgba{255, 0, 0, 255})) << "texel " << x << ", " << y << " under the brush";
    else
      EXPECT_EQ(t.a, 0) << "texel " << x << ", " << y << " away from the brush";
  });
  // The brush's 40 pixels cover 0.8 units of the piece's 5 along it and most of its front.
  EXPECT_GT(split.inside, 80);
  EXPECT_GT(split.outside, 8000);
}

TEST_P(PaintingTest, StampAtTheScreenEdgeKeepsTheBrushFullSize) {
  // Left half red, right half green: a brush squeezed onto the screen would show both.
  auto image = std::make_shared<Texture2D>(2, 1);
  image->SetPixel(0, 0, {1, 0, 0, 1});
  image->SetPixel(1, 0, {0, 1, 0, 1});
  image->filter = Texture2D::Filter::Point;
  image->Apply();
  painter->brushTexture = image;
  painter->color = Color::White();
  painting->ToDecalMode();
  painter->color = Color::White();
  painter->brushTexture = image;
  script.Press(0, {0, 100}).Wait(1);
  Frames(2);
  auto paint = Paint();
  int green = 0;
  for (int y = 0; y < kTexture; ++y)
    for (int x = 0; x < kTexture; ++x) {
      const Rgba t = TexelAt(*paint, x, y);
      if (t.a == 0) continue;
      EXPECT_EQ(t, (Rgba{0, 255, 0, 255})) << "texel " << x << ", " << y;
      ++green;
    }
  EXPECT_GT(green, 20);
}

TEST_P(PaintingTest, ColourPaintsOnlyWhileMovingAndADecalOncePerTouch) {
  painter->brushTexture = std::make_shared<Texture2D>(1, 1, Color{1, 1, 1, 0.5f});
  const auto centreAlpha = [&] {
    auto paint = Paint();
    return TexelAt(*paint, kTexture / 2, static_cast<int>(kTexture * 0.4f)).a;  // facing the camera
  };
  ASSERT_EQ(centreAlpha(), 0);
  script.Tap(0, {100, 100}).Wait(1);  // colour: a tap without movement
  Frames(3);
  EXPECT_EQ(centreAlpha(), 0);

  painting->ToDecalMode();
  painter->brushTexture = std::make_shared<Texture2D>(1, 1, Color{1, 1, 1, 0.5f});
  script.Press(0, {100, 100}).Drag(0, {104, 100}, 4).Wait(3).Release(0).Wait(1);
  Frames(10);
  EXPECT_EQ(centreAlpha(), 128) << "one half-covering stamp for the whole touch";
  script.Tap(0, {100, 100}).Wait(1);
  Frames(3);
  EXPECT_NEAR(centreAlpha(), 191, 1) << "a second touch, a second stamp";
}

TEST_P(PaintingTest, ResetInTheDecalPhaseBringsBackTheColoursOnly) {
  script.Press(0, {60, 100}).MoveTo(0, {61, 100}).Release(0).Wait(1);
  Frames(4);
  const auto colours = Paint();
  painting->ToDecalMode();
  painter->brushTexture = std::make_shared<Texture2D>(1, 1, Color{0, 0, 1, 1});
  script.Tap(0, {140, 100}).Wait(1);
  Frames(3);
  ASSERT_NE(Paint()->rgba(), colours->rgba()) << "the decal landed";

  painting->ResetState();
  EXPECT_EQ(Paint()->rgba(), colours->rgba());
  painting->ResetState();
  EXPECT_EQ(Paint()->rgba(), colours->rgba());

  // Clearing the paint for the next level leaves the snapshot for its decal phase alone.
  painting->Clear();
  EXPECT_EQ(Paint()->rgba(), Texture2D(kTexture, kTexture).rgba());
  painting->ResetState();
  EXPECT_EQ(Paint()->rgba(), colours->rgba());
}

TEST_P(PaintingTest, NothingIsPaintedUnderAWidget) {
  auto* button = engine->scene().CreateObject("Button", &ui->transform());
  button->AddComponent<platform::RectTransform>()->Place({0, 0}, {100, 100}, {60, 60});
  button->AddComponent<platform::Image>();
  ui->SetActive(true);
  // The canvas's 1080 × 1920 reference is scaled to the 200-pixel screen: find the button's
  // pixels rather than assume them.
  const glm::vec2 over = button->GetComponent<platform::RectTransform>()->screenRect().center();
  script.Press(0, over).Drag(0, over + glm::vec2(3, 0), 3).Release(0).Wait(1);
  Frames(6);
  EXPECT_EQ(Paint()->rgba(), Texture2D(kTexture, kTexture).rgba());
}

class PaintingDevicesTest : public PaintingScene {};

// The same strokes and stamps on each device in turn, through either kind of camera. The
// processor paints what the device does, texel for texel, within a rounding of the filtering.
TEST_F(PaintingDevicesTest, TheProcessorPaintsWhatTheDeviceDoes) {
  const auto play = [this] {
    // A soft colour brush dragged across the piece, then a decal of four colours.
    auto soft = std::make_shared<Texture2D>(2, 2, Color::White());
    soft->SetPixel(1, 0, {1, 1, 1, 0.5f});
    soft->SetPixel(0, 1, {1, 1, 1, 0.25f});
    soft->Apply();
    painter->brushTexture = soft;
    painter->color = {0.2f, 0.33f, 0.82f, 1};
    script.Press(0, {70, 90}).Drag(0, {130, 112}, 6).Release(0).Wait(1);
    Frames(10);
    painting->ToDecalMode();
    auto decal = std::make_shared<Texture2D>(2, 2, Color{1, 0, 0, 1});
    decal->SetPixel(1, 0, {0, 1, 0, 1});
    decal->SetPixel(0, 1, {0, 0, 1, 0.6f});
    decal->SetPixel(1, 1, {1, 1, 0, 0});
    decal->Apply();
    painter->brushTexture = decal;
    script.Tap(0, {112, 96}).Wait(1);
    Frames(3);
    return Paint();
  };
  for (const bool perspective : {false, true}) {
    SCOPED_TRACE(perspective ? "perspective" : "orthographic");
    Open(Device::Gl, perspective);
    if (IsSkipped()) return;
    const auto drawn = play();
    renderer.reset();
    engine.reset();
    Open(Device::Processor, perspective);
    const auto processed = play();
    renderer.reset();
    engine.reset();

    int painted = 0, apart = 0;
    for (int y = 0; y < kTexture; ++y)
      for (int x = 0; x < kTexture; ++x) {
        const Rgba a = TexelAt(*drawn, x, y), b = TexelAt(*processed, x, y);
        if (a.a == 0 && b.a == 0) continue;
        ++painted;
        const int most = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                   std::abs(a.b - b.b), std::abs(a.a - b.a)});
        if (most > 2) ++apart;
      }
    EXPECT_GT(painted, 300);
    EXPECT_LE(apart, painted / 50) << apart << " of " << painted << " painted texels differ";
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, PaintingTest, testing::Values(Device::Gl, Device::Processor),
                         [](const testing::TestParamInfo<Device>& device) {
                           return device.param == Device::Gl ? "Gl" : "Processor";
                         });

}  // namespace
