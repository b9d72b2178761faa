/*
 * Assembles the whole playable scene in one call: camera, lathe, pattern templates, stage
 * controllers, interface panels, shop, exporter, overlays and sound. Construction runs from the
 * things being worked on to the things that work on them: the lathe comes first, then the
 * controllers that get its wood and chisels, then the panels, whose builders need the controllers
 * by reference. Each panel's root and controls are then handed back to the controllers and tools,
 * so links run both ways. The wood and the stroke history are shared across the stages. Last, the
 * root is activated and the results view is measured from the laid-out widgets.
 */
#include "scenes/game_scene.h"

#include <cmath>
#include <memory>
#include <random>
#include <string>

#include "evaluation/evaluating_panel_view.h"
#include "evaluation/precision_curve.h"
#include "evaluation/score_breakdown_view.h"
#include "export/export_view.h"
#include "export/piece_exporter.h"
#include "painting/paint_panel_view.h"
#include "painting/save_render_texture.h"
#include "platform/render/gif_writer.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "presentation/background_fit_camera.h"
#include "presentation/level_title.h"
#include "presentation/settings_panel_view.h"
#include "presentation/top_bar_view.h"
#include "presentation/ui_kit.h"
#include "sanding/sponge_panel_view.h"
#include "scenes/game_audio.h"
#include "scenes/replay/share_timelapse.h"
#include "scenes/results_framing.h"
#include "scenes/sponge_tool.h"
#include "services/rate_panel_view.h"
#include "services/service_overlays_view.h"
#include "shop/assets_data_cache.h"
#include "shop/shop_view.h"
#include "shop/shop_window.h"
#include "turning/turning_panel_view.h"

namespace spindle {
namespace {

// The background's colour pairs (light at the top, dark at the bottom), one per level in turn.
std::vector<BackgroundColor::ColorPair> BackgroundPairs() {
  return {
      {{0.98f, 0.89f, 0.74f, 1}, {0.78f, 0.55f, 0.36f, 1}},  // sawdust
      {{0.82f, 0.91f, 0.96f, 1}, {0.40f, 0.58f, 0.76f, 1}},  // morning sky
      {{0.93f, 0.95f, 0.84f, 1}, {0.52f, 0.68f, 0.44f, 1}},  // sage
      {{0.97f, 0.86f, 0.86f, 1}, {0.74f, 0.45f, 0.50f, 1}},  // rosewood
  };
}

// Creates a child object of `parent` with one component of type T and returns that component. Each
// call makes a new object, so callers keep the pointer and pass it on instead of calling again.
template <class T>
T* AddTo(platform::Scene& scene, platform::Transform& parent, const char* name) {
  return scene.CreateObject(name, &parent)->AddComponent<T>();
}

BackgroundColor* BuildBackground(platform::Scene& scene, platform::Transform& top) {
  platform::GameObject* object = scene.CreateObject("Background", &top);
  object->AddComponent<platform::MeshFilter>()->sharedMesh = platform::MakeQuad(1, 1);
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  // Far below the order 6 that the chisels' blades and handles are given, so the backdrop stays
  // behind them.
  renderer->sortingOrder = -100;
  renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Background");
  object->AddComponent<BackgroundFitCamera>();
  auto* background = object->AddComponent<BackgroundColor>();
  background->colorCache = BackgroundPairs();
  return background;
}

}  // namespace

// The returned struct holds plain pointers to objects created in the engine's scene; it owns none
// of those and is useful only while they exist there. Moving a step up or down is risky, since
// many builders dereference what an earlier step stored in `game`.
GameScene BuildGameScene(platform::Engine& engine, const GameContent& content,
                         const GameSceneOptions& options) {
  platform::Scene& scene = engine.scene();
  GameScene game;
  platform::GameObject* root = scene.CreateObject("Game");
  // Holds back the waking of everything created beneath it. Even the wood, which BuildLathe sets
  // active itself, waits for the root to be switched on near the end.
  root->SetActive(false);
  platform::Transform& top = root->transform();

  // The catalog first: loading the progress checks the stored ids against it.
  auto* catalog = AddTo<AssetsDataCache>(scene, top, "AssetsDataCache");
  catalog->turningSkins = content.catalog.turningSkins;
  catalog->colorPalettes = content.catalog.colorPalettes;
  catalog->decalPacks = content.catalog.decalPacks;
  catalog->chiselTable = content.catalog.chisels;
  game.saver = AddTo<SerializeEventHandler>(scene, top, "SerializeEventHandler");
  // The space key writes a capture of the main camera's view into the data folder.
  AddTo<SaveRenderTexture>(scene, top, "SaveRenderTexture");
  // Before the settings panel, which passes the stored switches to it when created.
  game.audio = BuildAudioManager(scene, top, content.sounds);

  game.camera = BuildLatheCamera(scene, top);
  game.background = BuildBackground(scene, top);
  game.lathe = BuildLathe(scene, top, content.blank);
  game.spongeTool = BuildLatheSponge(scene, game.lathe.root->transform(), *game.lathe.wood);
  game.carveSound =
      BuildCarveSound(scene, game.lathe.root->transform(), *game.audio, *game.lathe.wood);
  // One history serves both cutting stages. It is told which wood and sponge it concerns, while
  // the chisels, the sponge tool and, further down, both stage controllers get the same pointer,
  // so that strokes and undo meet in one place.
  game.history = AddTo<StrokeHistory>(scene, top, "StrokeHistory");
  game.history->wood = game.lathe.wood;
  game.history->sponge = game.spongeTool;
  for (Chisel* chisel : game.lathe.chisels) chisel->history = game.history;
  game.spongeTool->history = game.history;

  // Zero needs its own branch, because the minimum alone would turn it into no patterns. With 10
  // patterns, a limit of 3 gives the first 3, a limit of 50 gives 10, and 0 or a negative limit
  // gives 10.
  const size_t patternCount =
      options.patternLimit > 0
          ? std::min(content.patterns.size(), static_cast<size_t>(options.patternLimit))
          : content.patterns.size();
  // The templates are given no parent here, so do not count on the root's active flag to cover
  // them.
  for (size_t i = 0; i < patternCount; ++i)
    game.patterns.push_back(BuildPatternTemplate(scene, content.patterns[i], content.blank));

  // The interface: the top bar, then each stage's panel, the results and the rate prompt
  // over them all.
  platform::GameObject* canvasObject = scene.CreateObject("Canvas", &top);
  canvasObject->AddComponent<platform::Canvas>();
  platform::Transform& canvas = canvasObject->transform();
  // The kit is a local of this function: a widget or view that kept a reference to it would be
  // left dangling after the return.
  const ui::WidgetKit kit(scene);
  game.buttonShop = BuildTopBar(kit, canvas);
  // Placed under the shop button's parent, so the top bar has to be built first; the export button
  // goes there too.
  game.settings = BuildSettingsPanel(kit, *game.buttonShop->transform().parent(), options.mute);

  // The stages.
  game.turning = AddTo<TurningController>(scene, top, "TurningController");
  // Keeps the lathe's order, square then round, which gives the square chisel index 0 for
  // SelectChisel below.
  for (Chisel* chisel : game.lathe.chisels) game.turning->chisels.emplace_back(chisel);
  game.turning->woodShapeController = game.lathe.wood;
  game.turning->particlePeel = game.lathe.peel;
  game.turning->tinyParticlePeel = game.lathe.tinyPeel;
  game.turning->projectionBuilder = game.lathe.projection;
  game.turning->history = game.history;
  game.turning->materialPatternTop = std::make_shared<platform::Material>("Spindle/SpriteOverlay");
  game.turning->materialPatternTop->SetColorMain({1, 0.82f, 0.45f, 1});
  game.sponge = AddTo<SpongeController>(scene, top, "SpongeController");
  game.sponge->woodShapeController = game.lathe.wood;
  game.sponge->sponge = game.spongeTool;
  game.sponge->history = game.history;
  game.painting = AddTo<PaintingController>(scene, top, "PaintingController");
  // BuildLathe put this renderer on the wood's own object. The exporter is later given the same
  // one.
  game.painting->subjectRenderer =
      game.lathe.wood->gameObject().GetComponent<platform::MeshRenderer>();
  game.evaluation = AddTo<EvaluateController>(scene, top, "EvaluateController");
  game.evaluation->woodShapeController = game.lathe.wood;
  game.evaluation->curve = PrecisionCurve();
  // The test asks whether a seed is present, not whether it is nonzero, so a seed of 0 is still a
  // fixed seed. The system's random device is consulted only when none was given.
  game.evaluation->SeedRandom(options.seed ? *options.seed : std::random_device{}());

  game.flow = AddTo<GamePlayController>(scene, top, "GamePlayController");
  for (PatternContructor* p : game.patterns) game.flow->patternContructors.emplace_back(p);
  game.flow->turningController = game.turning;
  game.flow->spongeController = game.sponge;
  game.flow->paintingController = game.painting;
  game.flow->evaluateController = game.evaluation;
  game.flow->bgColor = game.background;
  game.flow->buttonShop = game.buttonShop;
  // Searches just what the canvas holds by now, so a title created by a later panel would be
  // missed. The flag includes inactive objects, which matters because the root is still off. If
  // there is no title, the field is left as it was.
  if (auto titles = canvasObject->GetComponentsInChildren<LevelTitle>(true); !titles.empty())
    game.flow->levelTitle = titles.front();

  std::vector<std::shared_ptr<platform::Sprite>> chiselIcons;
  // One icon per row of the catalog's chisel table, in table order, so an icon's position equals
  // its table index.
  for (int i = 0; i < catalog->chiselTable.Count(); ++i)
    chiselIcons.push_back(catalog->chiselTable.GetChiselInfoAtIndex(i).sprite);
  const TurningPanel turnPanel =
      BuildTurningPanel(kit, canvas, *game.flow, *game.turning, chiselIcons);
  game.turning->gameObjectUI = turnPanel.root;
  game.turnDone = turnPanel.done;
  game.turnReset = turnPanel.reset;
  game.turnUndo = turnPanel.undo;
  // The chisels were built before the panel existed, so they get their grab area only now, all of
  // them the same one.
  for (Chisel* chisel : game.lathe.chisels) chisel->grabArea = turnPanel.grabArea;
  game.chiselButtons = turnPanel.chisels;
  game.chiselGroup = turnPanel.chiselGroup;
  const SpongePanel spongePanel =
      BuildSpongePanel(kit, canvas, *game.flow, *game.sponge, *game.spongeTool);
  game.sponge->gameObjectUI = spongePanel.root;
  game.spongeDone = spongePanel.done;
  game.spongeUndo = spongePanel.undo;
  game.spongeTool->grabArea = spongePanel.grabArea;
  game.spongeWidth = spongePanel.width;
  // Sits on the painting controller's own object, and has to exist before the paint panel, which
  // takes it by reference.
  game.painter = game.painting->gameObject().AddComponent<Painter>();
  // A brush of an eighth of the screen's width: a finger's breadth on a phone.
  game.painter->brushSize = std::round(static_cast<float>(engine.screen().width) / 8);
  // Back and up from the lathe, so the upright piece stands whole between the hint and the
  // picker.
  game.painting->targetPosition = {0, -0.4f, -3};
  game.painting->painter = game.painter;
  game.painting->uvSpaceMaterial = std::make_shared<platform::Material>("Spindle/UVSpacePaint");
  game.painting->colorBrushTexture = content.colorBrush;
  const PaintPanel paintPanel = BuildPaintPanel(kit, canvas, *game.flow, *game.painter);
  game.painting->gameObjectUI = paintPanel.root;
  game.paintDone = paintPanel.done;
  game.paintReset = paintPanel.reset;
  game.colorPicker = paintPanel.colorPicker;
  game.decalPicker = paintPanel.decalPicker;
  // The panel comes before the score breakdown, which is built beneath its transform, and before
  // the REPLAY button is taken from it further down.
  game.evaluation->evaluatingPanel = BuildEvaluatingPanel(kit, canvas, *game.flow);
  game.evaluation->breakdownView =
      BuildScoreBreakdownView(kit, game.evaluation->evaluatingPanel->transform());
  game.evaluation->materialSpriteDefault = std::make_shared<platform::Material>("Spindle/Sprite");
  game.evaluation->materialSpriteDefault->SetColorMain({1, 0.9f, 0.7f, 1});
  // Needs both pickers, and so has to follow the paint panel.
  game.shop =
      BuildShopWindow(kit, canvas, *game.turning, *game.colorPicker, *game.decalPicker, *catalog);
  game.buttonShop->GetComponent<platform::Button>()->onClick.AddListener(game.shop.view,
                                                                         &ShopView::Show);
  game.rateView = BuildRatePanel(kit, canvas);
  game.rateView->storePageUrl = engine.services().settings().storePage;
  game.flow->rateView = game.rateView;

  game.exporter = AddTo<PieceExporter>(scene, top, "PieceExporter");
  game.exporter->wood = game.lathe.wood;
  game.exporter->meshBuilder = game.lathe.wood->gameObject().GetComponent<TurningMeshBuilder>();
  game.exporter->woodRenderer = game.painting->subjectRenderer;
  game.exporter->turningController = game.turning;
  game.exporter->evaluateController = game.evaluation;
  BuildExportButton(kit, *game.buttonShop->transform().parent(), *game.exporter);
  // On the results card, REPLAY and SHARE halve the row under NEXT; not where no animation
  // can be written.
  platform::Button& replay = *game.evaluation->evaluatingPanel->buttonReplay;
  platform::Transform* card = replay.transform().parent();
  if (card && platform::GifWriter::Supported()) {
    auto* replayRect = replay.gameObject().GetComponent<platform::RectTransform>();
    // Measured from centred pivots, REPLAY now spans -390 to -10 and SHARE 10 to 390, leaving a
    // gap of 20 between them. Changing one button's offset or width means changing the other's.
    // Where this branch is skipped, REPLAY keeps its own layout and `game.share` stays null, so
    // users of the struct must check it.
    replayRect->anchoredPosition.x = -200;
    replayRect->sizeDelta.x = 380;
    game.share = AddTo<ShareTimelapse>(scene, top, "ShareTimelapse");
    platform::Button* share = kit.Button(*card, "ButtonShare", "SHARE",
                                         {{0.5f, 0.0f}, {200, 85}, {380, 100}}, ui::kQuiet, 48);
    share->onClick.AddListener(game.share, &ShareTimelapse::ShareClicked);
  }
  // Adverts and toasts cover everything, the results' own canvas too.
  platform::GameObject* overlayCanvas = scene.CreateObject("Overlay Canvas", &top);
  overlayCanvas->AddComponent<platform::Canvas>()->sortOrder = 1000;
  const ServiceOverlays overlays = BuildServiceOverlays(kit, overlayCanvas->transform());
  game.advertOverlay = overlays.advert;

  BuildMusic(scene, top, *game.audio);  // last, so that it starts with the switches applied
  // Fields that an Awake reads must be set above this line. The evaluation's target position and
  // scale are set below it, so they are not available to code that runs during activation.
  root->SetActive(true);
  // The results stand the piece and its pattern between the top bar (where a notch pushed it)
  // with the gear under its left end, and the record chip over the card: the widgets are laid
  // out and the camera fitted once the root is active.
  auto screenRect = [](const platform::Component& c) {
    return c.gameObject().GetComponent<platform::RectTransform>()->screenRect();
  };
  const ResultsFraming results =
      FrameResults(*game.camera, screenRect(*game.buttonShop->GetComponent<platform::Button>()),
                   screenRect(*game.settings.button), screenRect(*game.evaluation->breakdownView),
                   content.blank.width, content.blank.height, 0.68f);
  game.evaluation->targetPosition = results.position;
  game.evaluation->targetScale = results.scale;
  // The square chisel is in the player's hands from the start.
  game.turning->SelectChisel(0);
  return game;
}

}  // namespace spindle
