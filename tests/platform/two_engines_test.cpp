// Two engines in one process, alive at once or one after another: each sees only its own
// scene's bodies, canvases and renderers, and its own game state.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "evaluation/pattern_shape.h"
#include "game/game_play_controller.h"
#include "game/gui_event_dispatcher.h"
#include "game/user_data.h"
#include "platform/engine.h"
#include "platform/physics2d/physics_2d.h"
#include "platform/physics3d/physics_world_3d.h"
#include "platform/physics3d/rigidbody_3d.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/headless_backend.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_system.h"
#include "platform/render/render_texture.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/font.h"
#include "services/advertise_manager.h"
#include "services/remote_config_controller.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace {

using platform::Engine;
using platform::GameObject;

// The tests put distinguishable state into engines built from one shared data directory, step each
// engine by hand, and check that what one engine did never shows in another. Most then destroy the
// first engine, build a third and look for leftovers in it, while the second must stay as it was.
// The later parameterized test runs this same sequence over a table of write and read pairs, one
// for each kind of state an engine keeps.
class TwoEnginesTest : public ::testing::Test {
 protected:
  std::unique_ptr<Engine> MakeEngine() {
    return std::make_unique<Engine>(
        platform::EngineSettings{.dataPath = dataDir.path(), .preferenceFile = ""});
  }
  // Advances the given engine alone, by fixed steps of 1/60 s, so 30 frames are half a second of
  // its time while the other engine stands still.
  static void Run(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0 / 60.0);
  }

  // Engines are locals of the test bodies, so they are destroyed before this fixture member and
  // their data path outlives them.
  testing_support::TempDir dataDir;
};

// Both falling bodies at once: only the engine whose gravity pulls moves its own.
TEST_F(TwoEnginesTest, EachPhysicsWorldMovesOnlyItsOwnBodies) {
  auto pulled = MakeEngine();
  auto still = MakeEngine();
  // Gravity is zeroed before the bodies exist, so their height must still be exactly 0 at the end;
  // any drift would come from the other engine's world.
  still->physics2d().SetGravity({0, 0});
  still->physics3d().gravity = {0, 0, 0};
  auto addBodies = [](Engine& engine) {
    GameObject* flat = engine.scene().CreateObject("flat");
    flat->AddComponent<platform::Rigidbody2D>();
    flat->AddComponent<platform::BoxCollider2D>();
    engine.scene().CreateObject("solid")->AddComponent<platform::Rigidbody3D>();
  };
  addBodies(*pulled);
  addBodies(*still);
  Run(*pulled, 30);
  Run(*still, 30);
  // Half a second of free fall under earth-like gravity is about 0.5 * 9.8 * 0.25 = 1.2 units,
  // which leaves a wide margin beyond 0.5.
  EXPECT_LT(pulled->scene().Find("flat")->transform().position().y, -0.5f);
  EXPECT_LT(pulled->scene().Find("solid")->transform().position().y, -0.5f);
  EXPECT_EQ(still->scene().Find("flat")->transform().position().y, 0);
  EXPECT_EQ(still->scene().Find("solid")->transform().position().y, 0);
}

// Each scene's lists hold its own live cameras, canvases and renderers, and go with it.
TEST_F(TwoEnginesTest, EachSceneListsOnlyItsOwnCamerasCanvasesAndRenderers) {
  auto populate = [](Engine& engine) {
    GameObject* object = engine.scene().CreateObject("view");
    object->AddComponent<platform::Camera>()->isMainCamera = true;
    object->AddComponent<platform::Canvas>();
    object->AddComponent<platform::MeshRenderer>();
    return object;
  };
  auto expectOwn = [](Engine& engine, GameObject* object) {
    const platform::Scene& scene = engine.scene();
    EXPECT_EQ(platform::Camera::main(scene), object->GetComponent<platform::Camera>());
    const std::vector<platform::Canvas*> canvases = platform::Canvas::RootCanvases(scene);
    // Guards the index below. A failed ASSERT returns from this lambda alone, so the calling test
    // goes on to its next check.
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0], object->GetComponent<platform::Canvas>());
    ASSERT_EQ(platform::RenderListsOf(scene).renderers.size(), 1u);
    EXPECT_EQ(&platform::RenderListsOf(scene).renderers[0]->gameObject(), object);
  };

  auto first = MakeEngine();
  auto second = MakeEngine();
  GameObject* firstView = populate(*first);
  GameObject* secondView = populate(*second);
  expectOwn(*first, firstView);
  expectOwn(*second, secondView);

  // The first engine goes before the third is made, so the third may get the same memory; lists
  // keyed by an engine's or scene's address and not cleared would show up here.
  first.reset();
  auto third = MakeEngine();
  EXPECT_EQ(platform::Camera::main(third->scene()), nullptr);
  EXPECT_TRUE(platform::Canvas::RootCanvases(third->scene()).empty());
  EXPECT_TRUE(platform::RenderListsOf(third->scene()).renderers.empty());
  expectOwn(*second, secondView);
  // The arguments are evaluated first, so the third scene is filled just before it is checked,
  // after the empty checks above.
  expectOwn(*third, populate(*third));
}

// Each engine's texts bake their glyphs into its own default fonts, which go with it.
TEST_F(TwoEnginesTest, EachEngineHasItsOwnDefaultFonts) {
  auto first = MakeEngine();
  auto second = MakeEngine();
  // Held weakly so that the test doesn't keep the font alive. That it hasn't expired on the next
  // line shows that something besides the returned pointer owns it.
  const std::weak_ptr<platform::Font> firstFont = platform::Font::Default(*first);
  ASSERT_FALSE(firstFont.expired());
  EXPECT_EQ(platform::Font::Default(*first), firstFont.lock());
  EXPECT_NE(platform::Font::Default(*first, true), firstFont.lock());
  EXPECT_NE(platform::Font::Default(*second), firstFont.lock());
  first.reset();
  // The pointers locked above were temporaries that ended with their statements, so a font still
  // alive here would have an owner outside the destroyed engine.
  EXPECT_TRUE(firstFont.expired());
}

// Each engine draws on a headless backend of its own, into a render texture it paints with
// the mark's shade of red.
struct DrawingRig {
  // Members are destroyed in reverse order, so the target goes before the renderer.
  std::unique_ptr<platform::RenderSystem> renderer;
  std::unique_ptr<platform::RenderTexture> target;
};

// A component whose routine takes the mark a frame after it starts.
class MarkTaker : public platform::Component {
 public:
  int mark = 0;
  // The value is a by-value parameter, so it is kept in the coroutine's frame across the wait. The
  // mark stays 0 until the engine that runs the routine has advanced.
  platform::Routine Take(int value) {
    co_await platform::NextFrame{};
    mark = value;
  }
};

// A scene listener of the GUI bus that keeps the last number it heard.
class MoneyListener : public platform::Component {
 public:
  int heard = 0;
  // std::get throws if the event carries another type, so the sender has to pass exactly an
  // int32_t.
  void OnEvent(spindle::GUIEventParam param) { heard = std::get<int32_t>(param); }
};

// A piece of state an engine keeps: `mark` leaves a number in it, `read` finds the number the
// engine holds (0 when it holds none yet).
struct Joint {
  const char* name;
  std::function<void(Engine&, int)> mark;
  std::function<int(Engine&)> read;
};

class EngineStateTest : public TwoEnginesTest, public ::testing::WithParamInterface<Joint> {};

// Two alive at once keep their own; a third made after the first went starts with none of it.
TEST_P(EngineStateTest, EachEngineKeepsItsOwn) {
  const Joint& joint = GetParam();
  auto first = MakeEngine();
  auto second = MakeEngine();
  // The marks differ so that sharing is visible: with one common slot, the second write would make
  // the first engine read 2.
  joint.mark(*first, 1);
  joint.mark(*second, 2);
  // Some marks land only after a frame has passed, as with the routine, so both engines are
  // stepped before reading.
  Run(*first, 2);
  Run(*second, 2);
  EXPECT_EQ(joint.read(*first), 1);
  EXPECT_EQ(joint.read(*second), 2);

  first.reset();
  auto third = MakeEngine();
  // Read before anything is marked or any frame is run, so a reader must cope with an engine that
  // holds nothing yet.
  EXPECT_EQ(joint.read(*third), 0);
  EXPECT_EQ(joint.read(*second), 2);
  joint.mark(*third, 3);
  Run(*third, 2);
  EXPECT_EQ(joint.read(*third), 3);
  EXPECT_EQ(joint.read(*second), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Joints, EngineStateTest,
    ::testing::Values(
        Joint{"UserData",
              [](Engine& e, int mark) {
                // Loading comes first because the next line dereferences the current data; the
                // reader checks for null, since a fresh engine hasn't loaded any.
                spindle::UserData::Load(e, false);
                spindle::UserData::Current(e)->money = mark;
              },
              [](Engine& e) {
                const spindle::UserData* data = spindle::UserData::Current(e);
                return data ? data->money : 0;
              }},
        Joint{"Singleton",
              [](Engine& e, int mark) {
                spindle::AdvertiseManager::Instance(e)->interstitialRetryAttempt = mark;
              },
              [](Engine& e) {
                spindle::AdvertiseManager* ads = spindle::AdvertiseManager::Instance(e);
                // Checks that the instance is bound to the engine it was asked for, besides
                // holding the right number.
                EXPECT_EQ(&ads->engine(), &e);
                return ads->interstitialRetryAttempt;
              }},
        Joint{"Graphics",
              [](Engine& e, int mark) {
                DrawingRig& rig = e.Extension<DrawingRig>();
                // The renderer is made before the clear because it supplies the backend that this
                // engine's graphics draws on, as the reader verifies.
                rig.renderer = std::make_unique<platform::RenderSystem>(
                    e, std::make_unique<platform::HeadlessBackend>());
                rig.target = std::make_unique<platform::RenderTexture>(2, 2);
                // The mark becomes a tenth of full red, and the reader multiplies by 10 and
                // rounds. Mark 3 gives 0.3; even if stored in 8 bits as 77/255 = 0.302, it reads
                // back as 3. Marks above 10 would leave the 0 to 1 range.
                e.graphics().Clear(*rig.target, platform::Color{0.1f * mark, 0, 0, 1});
              },
              [](Engine& e) {
                DrawingRig& rig = e.Extension<DrawingRig>();
                if (!rig.target) return 0;
                EXPECT_EQ(e.graphics().backend(), &rig.renderer->backend());
                const auto pixels = e.graphics().Capture(rig.target.get());
                // A failed capture gives -1, which matches none of the expected marks, so it can't
                // pass for an empty engine's 0.
                return pixels ? static_cast<int>(std::lround(pixels->GetPixel(1, 1).r * 10)) : -1;
              }},
        Joint{"Routines",
              [](Engine& e, int mark) {
                auto* taker = e.scene().CreateObject("taker")->AddComponent<MarkTaker>();
                taker->StartRoutine(taker->Take(mark));
              },
              [](Engine& e) {
                const auto* taker = e.scene().FindObjectOfType<MarkTaker>();
                return taker ? taker->mark : 0;
              }},
        Joint{"GuiEventBus",
              [](Engine& e, int mark) {
                auto* listener = e.scene().CreateObject("ear")->AddComponent<MoneyListener>();
                auto& bus = spindle::GUIEventDispatcher::Instance(e);
                bus.RegisterEvent(spindle::GUIEventID::UpdateMoney,
                                  {listener, &MoneyListener::OnEvent});
                // The listener is registered by now. On a bus shared by both engines, the second
                // engine's 2 would also overwrite the 1 heard in the first.
                bus.NotifyEvent(spindle::GUIEventID::UpdateMoney, int32_t{mark});
              },
              [](Engine& e) {
                const auto* listener = e.scene().FindObjectOfType<MoneyListener>();
                return listener ? listener->heard : 0;
              }},
        Joint{"CurrentPattern",
              [](Engine& e, int mark) {
                auto* pattern =
                    e.scene().CreateObject("pattern")->AddComponent<spindle::PatternShape>();
                // Small whole numbers are exact in a float, so the reader's cast back to int loses
                // nothing.
                pattern->offset.x = static_cast<float>(mark);
                spindle::PatternShape::Current(e) = pattern;
              },
              [](Engine& e) {
                const spindle::PatternShape* pattern = spindle::PatternShape::Current(e).get();
                return pattern ? static_cast<int>(pattern->offset.x) : 0;
              }},
        Joint{"RemoteConfigValues",
              [](Engine& e, int mark) {
                // Adds to the default, which the reader subtracts again, so an untouched engine
                // reads 0. Values shared by two engines would add up to 1 + 2 = 3 in both.
                spindle::RemoteConfigController::values(e).maxRewardedCash += mark;
              },
              [](Engine& e) {
                return spindle::RemoteConfigController::values(e).maxRewardedCash -
                       spindle::RemoteConfigValues::kDefaultMaxRewardedCash;
              }},
        Joint{"LevelStage",
              [](Engine& e, int mark) {
                // The number is stored as a state and cast back on reading, so the check on a
                // fresh engine requires its initial state to have the value 0.
                spindle::GamePlayController::state(e) =
                    static_cast<spindle::GamePlayController::State>(mark);
              },
              [](Engine& e) { return static_cast<int>(spindle::GamePlayController::state(e)); }}),
    testing_support::CaseName());

}  // namespace
