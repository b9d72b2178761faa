#include "scenes/game_scene.h"

#include <memory>
#include <string>

#include "evaluation/evaluating_panel_view.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "presentation/avoid_safe_area.h"
#include "presentation/background_fit_camera.h"
#include "presentation/camera_fit_width.h"
#include "presentation/level_title.h"
#include "scenes/ui_kit.h"
#include "shop/assets_data_cache.h"
#include "shop/cash_info_view.h"

namespace spindle {
namespace {

namespace kit = ui_kit;

// The background's colour pairs (light at the top, dark at the bottom), one per level in turn.
std::vector<BackgroundColor::ColorPair> BackgroundPairs() {
  return {
      {{0.98f, 0.89f, 0.74f, 1}, {0.78f, 0.55f, 0.36f, 1}},  // sawdust
      {{0.82f, 0.91f, 0.96f, 1}, {0.40f, 0.58f, 0.76f, 1}},  // morning sky
      {{0.93f, 0.95f, 0.84f, 1}, {0.52f, 0.68f, 0.44f, 1}},  // sage
      {{0.97f, 0.86f, 0.86f, 1}, {0.74f, 0.45f, 0.50f, 1}},  // rosewood
  };
}

template <class T>
T* AddTo(platform::Scene& scene, platform::Transform& parent, const char* name) {
  return scene.CreateObject(name, &parent)->AddComponent<T>();
}

platform::Camera* BuildCamera(platform::Scene& scene, platform::Transform& top) {
  platform::GameObject* object = scene.CreateObject("Main Camera", &top);
  // Looking along +z at the lathe's plane z = 0, a little below the axis so that the chisel
  // and the silhouette both fit.
  object->transform().SetLocalPosition({0, -1.2f, -21});
  auto* camera = object->AddComponent<platform::Camera>();
  camera->isMainCamera = true;
  camera->fieldOfView = 52;
  auto* fit = object->AddComponent<CameraFitWidth>();
  fit->distance = 21;
  fit->halfWidth = 6.4f;  // the blank's 5, seen at its near surface, and a margin

  platform::GameObject* light = scene.CreateObject("Light", &top);
  light->transform().SetRotation(
      glm::quatLookAtLH(glm::normalize(glm::vec3(0.35f, -0.6f, 1)), glm::vec3(0, 1, 0)));
  light->AddComponent<platform::DirectionalLight>()->intensity = 0.95f;
  platform::RenderSettings::ambientLight = {0.4f, 0.38f, 0.42f, 1};
  return camera;
}

BackgroundColor* BuildBackground(platform::Scene& scene, platform::Transform& top) {
  platform::GameObject* object = scene.CreateObject("Background", &top);
  object->AddComponent<platform::MeshFilter>()->sharedMesh = platform::MakeQuad(1, 1);
  auto* renderer = object->AddComponent<platform::MeshRenderer>();
  renderer->sortingOrder = -100;
  renderer->sharedMaterial = std::make_shared<platform::Material>("Spindle/Background");
  object->AddComponent<BackgroundFitCamera>();
  auto* background = object->AddComponent<BackgroundColor>();
  background->colorCache = BackgroundPairs();
  return background;
}

// The panel that asks for a rating: hidden, transparent, until shown.
RateView* BuildRateView(platform::Scene& scene, platform::GameObject& canvas) {
  platform::GameObject* panel =
      kit::Rect(scene, canvas, "RateView", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  panel->GetComponent<platform::RectTransform>()->StretchToParent();
  auto* shade = panel->AddComponent<platform::Image>();
  shade->color = {0, 0, 0, 0.45f};
  auto* group = panel->AddComponent<platform::CanvasGroup>();
  group->alpha = 0;
  kit::Panel(scene, *panel, "Card", {0.5f, 0.5f}, {0, 0}, {860, 620}, kit::kCream);
  kit::Label(scene, *panel, "Question", "Enjoying Spindle?", {0.5f, 0.5f}, {0, 170}, {800, 110}, 72,
             kit::kInk, true);
  kit::Label(scene, *panel, "Ask", "Would you rate it in the store?", {0.5f, 0.5f}, {0, 60},
             {800, 80}, 44);
  auto* view = panel->AddComponent<RateView>();
  view->canvasGroup = group;
  kit::MakeButton(scene, *panel, "Yes", "RATE", {0.5f, 0.5f}, {-190, -150}, {320, 140}, kit::kGreen)
      ->onClick.AddListener(view, &RateView::ButtonYesClicked);
  kit::MakeButton(scene, *panel, "No", "LATER", {0.5f, 0.5f}, {190, -150}, {320, 140}, kit::kWood)
      ->onClick.AddListener(view, &RateView::ButtonNoClicked);
  panel->SetActive(false);
  return view;
}

platform::GameObject* StagePanel(platform::Scene& scene, platform::GameObject& canvas,
                                 const char* name) {
  platform::GameObject* ui = kit::Rect(scene, canvas, name, {0.5f, 0}, {0, 0}, {1080, 1920});
  ui->GetComponent<platform::RectTransform>()->StretchToParent();
  ui->SetActive(false);
  return ui;
}

}  // namespace

GameScene BuildGameScene(platform::Engine& engine, const GameContent& content,
                         const GameSceneOptions& options) {
  platform::Scene& scene = engine.scene();
  GameScene game;
  platform::GameObject* root = scene.CreateObject("Game");
  root->SetActive(false);
  platform::Transform& top = root->transform();

  game.saver = AddTo<SerializeEventHandler>(scene, top, "SerializeEventHandler");
  auto* catalog = AddTo<AssetsDataCache>(scene, top, "AssetsDataCache");
  catalog->turningSkins = content.catalog.turningSkins;
  catalog->colorPalettes = content.catalog.colorPalettes;
  catalog->decalPacks = content.catalog.decalPacks;

  game.camera = BuildCamera(scene, top);
  game.background = BuildBackground(scene, top);
  game.lathe = BuildLathe(scene, top, content.blank);

  const size_t patternCount =
      options.patternLimit > 0
          ? std::min(content.patterns.size(), static_cast<size_t>(options.patternLimit))
          : content.patterns.size();
  for (size_t i = 0; i < patternCount; ++i)
    game.patterns.push_back(BuildPatternTemplate(scene, content.patterns[i], content.blank));

  // The interface.
  platform::GameObject* canvas = scene.CreateObject("Canvas", &top);
  canvas->AddComponent<platform::Canvas>();
  // The top bar: cash, level and shop, moved down clear of a notch.
  platform::GameObject* frame =
      kit::Rect(scene, *canvas, "Safe Frame", {0.5f, 0.5f}, {0, 0}, {0, 0});
  frame->GetComponent<platform::RectTransform>()->StretchToParent();
  platform::GameObject* bar =
      kit::Rect(scene, *canvas, "Top Bar", {0.5f, 1}, {0, -90}, {1080, 180});
  auto* avoid = bar->AddComponent<AvoidSafeArea>();
  avoid->rectTransformCanvas = frame->GetComponent<platform::RectTransform>();
  avoid->rectTransformTarget = bar->GetComponent<platform::RectTransform>();
  avoid->updateSize = false;
  avoid->updatePosition = true;
  auto* title = kit::Label(scene, *bar, "Level", "Level 1", {0.5f, 0.5f}, {0, 0}, {600, 90}, 60,
                           kit::kInk, true);
  title->gameObject().AddComponent<LevelTitle>();
  kit::Panel(scene, *bar, "Cash", {0, 0.5f}, {190, 0}, {300, 100}, kit::kDark);
  kit::Label(scene, *bar, "CashInfoView", "$0", {0, 0.5f}, {190, 0}, {280, 100}, 52, kit::kCream,
             true)
      ->gameObject()
      .AddComponent<CashInfoView>();
  platform::Button* shop = kit::MakeButton(scene, *bar, "ButtonShop", "SHOP", {1, 0.5f}, {-170, 0},
                                           {260, 100}, kit::kOrange);
  shop->interactable = false;  // the shop opens in a later version
  game.buttonShop = &shop->gameObject();

  // The Turn stage's controls: reset, the two chisels, done.
  platform::GameObject* turnUi = StagePanel(scene, *canvas, "Turn UI");
  game.turnReset =
      kit::MakeButton(scene, *turnUi, "Reset", "RESET", {0, 0}, {190, 120}, {300, 130}, kit::kWood);
  game.turnDone =
      kit::MakeButton(scene, *turnUi, "Done", "DONE", {1, 0}, {-190, 120}, {300, 130}, kit::kGreen);
  const char* chiselLabels[] = {"SQUARE", "ROUND"};
  for (int i = 0; i < 2; ++i)
    game.chiselButtons.push_back(kit::MakeButton(
        scene, *turnUi, std::string("Chisel ") + chiselLabels[i], chiselLabels[i], {1, 0},
        {-150, 330.0f + 150.0f * static_cast<float>(1 - i)}, {240, 120}, kit::kDark));

  platform::GameObject* spongeUi = StagePanel(scene, *canvas, "Sponge UI");
  kit::Label(scene, *spongeUi, "Hint", "Sand it smooth", {0.5f, 0}, {0, 330}, {900, 90}, 56);
  game.spongeDone = kit::MakeButton(scene, *spongeUi, "Done", "DONE", {1, 0}, {-190, 120},
                                    {300, 130}, kit::kGreen);
  platform::GameObject* paintUi = StagePanel(scene, *canvas, "Paint UI");
  kit::Label(scene, *paintUi, "Hint", "Paint it", {0.5f, 0}, {0, 330}, {900, 90}, 56);
  game.paintDone = kit::MakeButton(scene, *paintUi, "Done", "DONE", {1, 0}, {-190, 120}, {300, 130},
                                   kit::kGreen);
  game.rateView = BuildRateView(scene, *canvas);

  // The stages.
  game.turning = AddTo<TurningController>(scene, top, "TurningController");
  for (Chisel* chisel : game.lathe.chisels) game.turning->chisels.emplace_back(chisel);
  game.turning->woodShapeController = game.lathe.wood;
  game.turning->particlePeel = game.lathe.peel;
  game.turning->tinyParticlePeel = game.lathe.tinyPeel;
  game.turning->projectionBuilder = game.lathe.projection;
  game.turning->materialPatternTop = std::make_shared<platform::Material>("Spindle/SpriteOverlay");
  game.turning->materialPatternTop->SetColorMain({1, 0.82f, 0.45f, 1});
  game.turning->gameObjectUI = turnUi;
  game.sponge = AddTo<SpongeController>(scene, top, "SpongeController");
  game.sponge->gameObjectUI = spongeUi;
  game.painting = AddTo<PaintingController>(scene, top, "PaintingController");
  game.painting->gameObjectUI = paintUi;
  game.painting->subjectRenderer =
      game.lathe.wood->gameObject().GetComponent<platform::MeshRenderer>();
  game.evaluation = AddTo<EvaluateController>(scene, top, "EvaluateController");
  game.evaluation->woodShapeController = game.lathe.wood;
  // High enough that the results card leaves the whole piece and its pattern in view.
  game.evaluation->targetPosition = {3, 3, 0};

  game.flow = AddTo<GamePlayController>(scene, top, "GamePlayController");
  for (PatternContructor* p : game.patterns) game.flow->patternContructors.emplace_back(p);
  game.flow->turningController = game.turning;
  game.flow->spongeController = game.sponge;
  game.flow->paintingController = game.painting;
  game.flow->evaluateController = game.evaluation;
  game.flow->bgColor = game.background;
  game.flow->rateView = game.rateView;
  game.flow->buttonShop = game.buttonShop;

  game.evaluation->evaluatingPanel = BuildEvaluatingPanel(scene, canvas->transform(), *game.flow);
  game.evaluation->materialSpriteDefault = std::make_shared<platform::Material>("Spindle/Sprite");
  game.evaluation->materialSpriteDefault->SetColorMain({1, 0.9f, 0.7f, 1});
  // The rate prompt stays above the results.
  game.rateView->transform().SetSiblingIndex(canvas->transform().childCount());

  game.turnDone->onClick.AddListener(game.flow, &GamePlayController::NextState);
  game.turnReset->onClick.AddListener(game.flow, &GamePlayController::ResetState);
  game.spongeDone->onClick.AddListener(game.flow, &GamePlayController::NextState);
  game.paintDone->onClick.AddListener(game.flow, &GamePlayController::NextState);
  TurningController* turning = game.turning;
  for (int i = 0; i < 2; ++i)
    game.chiselButtons[static_cast<size_t>(i)]->onClick.AddListener(
        [turning, i] { turning->SelectChisel(i); });

  root->SetActive(true);
  // The square chisel is in the player's hands from the start.
  game.turning->SelectChisel(0);
  return game;
}

}  // namespace spindle
