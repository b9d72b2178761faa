/*
 * Builds the scene of the state-machine driver as one tree of objects and returns pointers to the
 * parts that a caller drives. The content supplies the blank, patterns, skins, colours and decals;
 * from these come the lathe, the paint on its wood, the levels, the driver and the interface. A
 * tap goes through the view to the driver, and the driver's progress returns to the view over the
 * GUI bus. The tree stays inactive until its references are set, then wakes as a whole, and only
 * then is the painting initialised.
 */
#include "scenes/state_machine_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "game/level_start_value_cache.h"
#include "painting/painter.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/animation_controller_proxy.h"
#include "presentation/button_setting.h"
#include "presentation/ui_kit.h"
#include "scenes/game_audio.h"
#include "scenes/pattern_library.h"
#include "shop/assets_data_cache.h"

namespace spindle {
namespace {

constexpr int kProfileSamples = 21;
constexpr int kEndPoints = 45;        // beyond each end of the blank
constexpr float kEndSpacing = 0.02f;  // world units between them
constexpr float kToPaintSeconds = 0.5f;
constexpr float kToResultsSeconds = 0.5f;

// Makes a hidden object to draw a pattern in one flat colour. Its mesh filter is left empty here,
// and it gets a material of its own, so that colouring one projection leaves the other as it is.
platform::GameObject* Projection(platform::Scene& scene, platform::Transform& top, const char* name,
                                 platform::Color color, int order) {
  platform::GameObject* object = scene.CreateObject(name, &top);
  object->SetActive(false);
  object->AddComponent<platform::MeshFilter>();
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/UnlitColorOverlay");
  renderer->sharedMaterial->SetColorMain(color);
  renderer->sortingOrder = order;
  return object;
}

// The true takes in inactive children too: the caption is looked up while the whole tree is still
// switched off.
platform::Text* CaptionOf(platform::Button& button) {
  return button.gameObject().GetComponentInChildren<platform::Text>(true);
}

}  // namespace

// The points run from left to right with x rising throughout. For a blank 4 wide they start at
// -2.9, step by 0.02 to -2.02, sample the profile from -2 to 2 in steps of 0.2, then go on from
// 2.02 to 2.9: 45 + 21 + 45 = 111 points.
std::vector<glm::vec2> ThresholdPatternPoints(const std::vector<glm::vec2>& profile,
                                              const BlankSize& blank) {
  std::vector<glm::vec2> points;
  const float half = blank.width / 2;
  for (int i = kEndPoints; i >= 1; --i) points.push_back({-half - i * kEndSpacing, 0});
  for (int i = 0; i < kProfileSamples; ++i) {
    const float x = -half + blank.width * static_cast<float>(i) / (kProfileSamples - 1);
    // With no profile the target is the uncut blank, its full height at each sample.
    points.push_back({x, profile.empty() ? blank.height : RadiusAt(profile, x)});
  }
  for (int i = 1; i <= kEndPoints; ++i) points.push_back({half + i * kEndSpacing, 0});
  return points;
}

StateMachineScene BuildStateMachineScene(platform::Engine& engine, const GameContent& content,
                                         bool mute) {
  platform::Scene& scene = engine.scene();
  StateMachineScene s;
  platform::GameObject* root = scene.CreateObject("Turnery");
  root->SetActive(false);
  platform::Transform& top = root->transform();
  const ui::WidgetKit kit(scene);

  auto* catalog = scene.CreateObject("AssetsDataCache", &top)->AddComponent<AssetsDataCache>();
  catalog->turningSkins = content.catalog.turningSkins;
  catalog->colorPalettes = content.catalog.colorPalettes;
  catalog->decalPacks = content.catalog.decalPacks;
  s.camera = BuildLatheCamera(scene, top);
  s.camera->backgroundColor = {0.93f, 0.86f, 0.74f, 1};
  // The buttons' clicks, as the player's stored switch has them; this scene plays no music.
  BuildAudioManager(scene, top, content.sounds)
      ->SetSoundEnabled(!mute && engine.prefs().GetInt(ButtonSetting::kSfxKey, 1) == 1);

  s.lathe = BuildLathe(scene, top, content.blank);
  platform::GameObject& wood = s.lathe.wood->gameObject();
  if (!content.catalog.turningSkins.empty())
    wood.GetComponent<platform::MeshRenderer>()->sharedMaterial =
        content.catalog.turningSkins.front().targetMaterial;
  // The driver waits out the transitions: short pauses, the piece stays in place. On the way
  // to the results it comes to rest square, so that the target the results lay over it
  // (turned as the piece is) faces the player whole.
  auto* animator = wood.AddComponent<platform::Animator>();
  // Both ends of each curve are zero, so the angles are held at zero for the whole half second,
  // not eased there. The painting transition below has no tracks and only takes up its time.
  platform::AnimatorTrack square;
  square.property = platform::AnimatorTrack::Property::LocalEulerAngles;
  square.x = square.y = square.z = platform::AnimationCurve::Linear(0, 0, kToResultsSeconds, 0);
  platform::AnimatorLayer layer;
  layer.states = {{"TurningToPainting", kToPaintSeconds, {}},
                  {"PaintingToEvaluating", kToResultsSeconds, {square}}};
  animator->layers = {layer};
  wood.AddComponent<AnimationControllerProxy>();
  s.painting = wood.AddComponent<PaintingController>();
  s.painting->subjectRenderer = wood.GetComponent<platform::MeshRenderer>();
  s.painting->uvSpaceMaterial = std::make_shared<platform::Material>("Spindle/UVSpacePaint");
  s.painting->colorBrushTexture = content.colorBrush;

  platform::GameObject* painterObject = scene.CreateObject("Painter", &top);
  auto* painter = painterObject->AddComponent<Painter>();
  // An eighth of the screen's width, rounded to a whole number: 135 on a screen 1080 wide. It is
  // worked out once, which is why the screen needs its final size beforehand.
  painter->brushSize = std::round(static_cast<float>(engine.screen().width) / 8);
  painter->color = {0.8f, 0.2f, 0.2f, 1};
  s.painting->painter = painter;

  s.levels = scene.CreateObject("LevelManager", &top)->AddComponent<LevelManager>();
  for (const PatternOutline& outline : content.patterns) {
    auto* pattern = scene.CreateObject(outline.name, &top)->AddComponent<PatternShape>();
    pattern->points = ThresholdPatternPoints(outline.profile, content.blank);
    s.patterns.push_back(pattern);
    s.levels->patternShapes.push_back(pattern);
  }

  auto* cache = scene.CreateObject("Start values", &top)->AddComponent<LevelStartValueCache>();
  platform::GameObject* woodSpawn = scene.CreateObject("Wood spawn", &top);
  // Taken from where the lathe put the wood, so the spawn point follows a change made there.
  woodSpawn->transform().SetPosition(wood.transform().position());
  platform::GameObject* chiselSpawn = scene.CreateObject("Chisel spawn", &top);
  // The blade's tip well clear of the blank, as on the main lathe.
  chiselSpawn->transform().SetPosition({0, -6.65f, 0});
  cache->targetSpawnTransform = &woodSpawn->transform();
  cache->chiselSpawnTransform = &chiselSpawn->transform();
  cache->painterTexture = content.colorBrush;

  s.driver = scene.CreateObject("PlaySystem", &top)->AddComponent<PlaySystem>();
  s.driver->startValueCache = cache;
  s.driver->targetGo = &wood;
  s.driver->painterGo = painterObject;
  s.driver->targetProjGo = &s.lathe.projection->gameObject();
  // The target in see-through amber over the wood and over its silhouette: what is left
  // outside it is wood to carve away, and amber with no wood under it a cut too deep.
  s.driver->patternProjGo_1 =
      Projection(scene, top, "Pattern on the wood", {1, 0.72f, 0.3f, 0.45f}, 5);
  s.driver->patternProjGo_2 =
      Projection(scene, top, "Pattern by the silhouette", {1, 0.82f, 0.45f, 0.45f}, 1);

  // The interface.
  platform::GameObject* canvasObject = scene.CreateObject("Canvas", &top);
  canvasObject->AddComponent<platform::Canvas>();
  platform::Transform& canvas = canvasObject->transform();
  s.view = scene.CreateObject("StateMachineView", &top)->AddComponent<StateMachineView>();
  StateMachineView* view = s.view;
  view->driver = s.driver;
  view->levels = s.levels;
  view->painting = s.painting;
  view->colorBrush = content.colorBrush;
  for (Chisel* chisel : s.lathe.chisels) view->chiselTemplates.emplace_back(&chisel->gameObject());
  // The handlers keep this reference and test it before use, so a tap does nothing once the view
  // is gone.
  platform::Ref<StateMachineView> self(view);
  auto tap = [](platform::Button* button, std::function<void()> action) {
    button->onClick.AddListener(std::move(action));
    return button;
  };

  // The three pairs in a placement are the anchor as a fraction of the parent, the offset from it
  // and the size. This title sits 90 units below the middle of the top edge.
  view->levelText = kit.Label(canvas, "Level", "", {{0.5f, 1}, {0, -90}, {400, 100}}, 64);
  platform::Image* money = kit.Panel(canvas, "Money", {{1, 1}, {-170, -90}, {260, 100}}, ui::kDark);
  view->moneyText = kit.Label(money->transform(), "Amount", "$0", {{0.5f, 0.5f}, {0, 0}, {240, 80}},
                              56, ui::kCream);

  platform::RectTransform* turn =
      kit.Rect(canvas, "Turn panel", {{0.5f, 0}, {0, 200}, {1000, 300}});
  view->turnPanel = &turn->gameObject();
  const char* chiselNames[] = {"SQUARE", "ROUND"};
  // Centres at -360 and -120; RESET at 120 and DONE at 360 carry on the same step of 240. The
  // index must match the view's chisel templates, and PickChisel ignores one past their end.
  for (size_t i = 0; i < 2; ++i)
    s.chiselButtons.push_back(
        tap(kit.Button(turn->transform(), chiselNames[i], chiselNames[i],
                       {{0.5f, 0.5f}, {-360 + 240.0f * static_cast<float>(i), 0}, {220, 120}},
                       ui::kWood),
            [self, i] {
              if (self) self->PickChisel(i);
            }));
  s.turnReset = tap(kit.Button(turn->transform(), "Reset", "RESET",
                               {{0.5f, 0.5f}, {120, 0}, {200, 120}}, ui::kQuiet),
                    [self] {
                      if (self) self->Reset();
                    });
  s.turnDone = tap(kit.Button(turn->transform(), "Done", "DONE",
                              {{0.5f, 0.5f}, {360, 0}, {220, 120}}, ui::kGreen),
                   [self] {
                     if (self) self->Done();
                   });

  // The paint panel's first two children are its colour and decal rows, as the painting
  // component expects.
  platform::RectTransform* paint =
      kit.Rect(canvas, "Paint panel", {{0.5f, 0}, {0, 260}, {1000, 420}});
  view->paintPanel = &paint->gameObject();
  platform::RectTransform* colors =
      kit.Rect(paint->transform(), "Colours", {{0.5f, 1}, {0, -70}, {1000, 140}});
  // Lies in the same place as the colours: the view shows the colour row and hides this one when
  // colour painting begins.
  platform::RectTransform* decals =
      kit.Rect(paint->transform(), "Decals", {{0.5f, 1}, {0, -70}, {1000, 140}});
  if (!content.catalog.colorPalettes.empty()) {
    const auto& palette = content.catalog.colorPalettes.front().colors;
    // With the full six, the centres run from -400 to 400 in steps of 160 and the outer edges
    // reach 465 either way, inside a row 1000 wide. The n - 1 below is worked out only inside the
    // loop, so an empty palette cannot make it wrap.
    const size_t n = std::min<size_t>(palette.size(), 6);
    for (size_t i = 0; i < n; ++i) {
      const platform::Color color = palette[i];
      s.colorButtons.push_back(
          tap(kit.Button(
                  colors->transform(), "Colour " + std::to_string(i), "",
                  {{0.5f, 0.5f}, {(static_cast<float>(i) - (n - 1) / 2.0f) * 160, 0}, {130, 130}},
                  color),
              [self, color] {
                if (self) self->PickColor(color);
              }));
    }
  }
  if (!content.catalog.decalPacks.empty()) {
    const auto& sprites = content.catalog.decalPacks.front().sprites;
    const size_t n = std::min<size_t>(sprites.size(), 6);
    for (size_t i = 0; i < n; ++i) {
      // The handler below holds a share of the texture, which keeps it alive for as long as the
      // button can be tapped.
      std::shared_ptr<platform::Texture2D> texture = sprites[i]->texture;
      // Kept in the order of the buttons; the view loads the first one into the brush when the
      // decal phase begins.
      view->decalTextures.push_back(texture);
      platform::Button* button = kit.Button(
          decals->transform(), "Decal " + std::to_string(i), "",
          {{0.5f, 0.5f}, {(static_cast<float>(i) - (n - 1) / 2.0f) * 160, 0}, {130, 130}},
          ui::kCream);
      kit.Panel(button->transform(), "Picture", {{0.5f, 0.5f}, {0, 0}, {100, 100}}, ui::kInk)
          ->sprite = sprites[i];
      s.decalButtons.push_back(tap(button, [self, texture] {
        if (self) self->PickDecal(texture);
      }));
    }
  }
  // This pair serves both paint phases. On a reset the view looks at the driver's state and, in
  // the decal phase, resets the painting as well.
  s.paintReset = tap(kit.Button(paint->transform(), "Reset", "RESET",
                                {{0.5f, 0}, {-150, 90}, {240, 120}}, ui::kQuiet),
                     [self] {
                       if (self) self->Reset();
                     });
  s.paintDone = tap(kit.Button(paint->transform(), "Done", "DONE",
                               {{0.5f, 0}, {150, 90}, {240, 120}}, ui::kGreen),
                    [self] {
                      if (self) self->Done();
                    });

  platform::Image* results =
      kit.Panel(canvas, "Results", {{0.5f, 0}, {0, 380}, {900, 560}}, ui::kCream);
  view->resultsPanel = &results->gameObject();
  view->accuracyText =
      kit.Label(results->transform(), "Accuracy", "", {{0.5f, 1}, {0, -90}, {800, 100}}, 72);
  view->verdictText =
      kit.Label(results->transform(), "Verdict", "", {{0.5f, 1}, {0, -200}, {800, 90}}, 56);
  view->rewardText = kit.Label(results->transform(), "Reward", "",
                               {{0.5f, 1}, {0, -290}, {800, 80}}, 56, ui::kGreen);
  // One button for both outcomes: the view changes its caption and place. Beside REPLAY the
  // centres are at -190 and 190, which leaves 40 between buttons 340 wide; alone, it moves to 0.
  s.goOn = tap(
      kit.Button(results->transform(), "Go on", "NEXT LEVEL",
                 {{0.5f, 0}, {-StateMachineView::kButtonSpacing / 2, 110}, {340, 130}}, ui::kGreen),
      [self] {
        if (self) self->Done();
      });
  view->goOnButton = s.goOn;
  view->goOnCaption = CaptionOf(*s.goOn);
  // Replaying goes through Reset, not Done: the driver is asked to reset its present state, not to
  // move on.
  view->replayButton = s.replay = tap(
      kit.Button(results->transform(), "Replay", "REPLAY",
                 {{0.5f, 0}, {StateMachineView::kButtonSpacing / 2, 110}, {340, 130}}, ui::kQuiet),
      [self] {
        if (self) self->Reset();
      });
  for (platform::GameObject* panel :
       {view->turnPanel.get(), view->paintPanel.get(), view->resultsPanel.get()})
    panel->SetActive(false);
  // Ties the panel to the painting component, so that switching the painting off hides the panel
  // as well.
  s.painting->gameObjectUI = view->paintPanel;

  // The view signs up on the GUI bus as it wakes, and the driver starts the first level later, in
  // its Start, so that first announcement is heard.
  root->SetActive(true);
  // Its textures now that the camera is up; it listens only in the paint phases.
  s.painting->Initialize();
  // The view enables it when colour painting begins and disables it again when the decal phase
  // ends.
  s.painting->SetEnabled(false);
  return s;
}

}  // namespace spindle
