#include "scenes/game_scene.h"

#include <memory>
#include <string>

#include "platform/render/mesh_renderer.h"
#include "platform/ui/canvas_group.h"

namespace spindle {
namespace {

// The background's colour pairs (light at the top, dark at the bottom), one per level in turn.
std::vector<BackgroundColor::ColorPair> BackgroundPairs() {
  return {
      {{0.98f, 0.89f, 0.74f, 1}, {0.85f, 0.60f, 0.38f, 1}},  // sawdust
      {{0.80f, 0.91f, 0.96f, 1}, {0.42f, 0.62f, 0.80f, 1}},  // morning sky
      {{0.93f, 0.95f, 0.84f, 1}, {0.56f, 0.72f, 0.46f, 1}},  // sage
      {{0.97f, 0.85f, 0.86f, 1}, {0.80f, 0.47f, 0.52f, 1}},  // rosewood
  };
}

template <class T>
T* AddTo(platform::Scene& scene, platform::Transform& parent, const char* name) {
  return scene.CreateObject(name, &parent)->AddComponent<T>();
}

}  // namespace

GameScene BuildGameScene(platform::Engine& engine, const GameSceneOptions& options) {
  platform::Scene& scene = engine.scene();
  GameScene game;
  platform::GameObject* root = scene.CreateObject("Game");
  root->SetActive(false);
  platform::Transform& top = root->transform();

  game.saver = AddTo<SerializeEventHandler>(scene, top, "SerializeEventHandler");

  platform::GameObject* background = scene.CreateObject("Background", &top);
  background->AddComponent<platform::MeshRenderer>()->sharedMaterial =
      std::make_shared<platform::Material>("Spindle/Background");
  game.background = background->AddComponent<BackgroundColor>();
  game.background->colorCache = BackgroundPairs();

  game.turning = AddTo<TurningController>(scene, top, "TurningController");
  game.turning->woodShapeController = AddTo<WoodShapeController>(scene, top, "Wood");
  game.sponge = AddTo<SpongeController>(scene, top, "SpongeController");
  game.painting = AddTo<PaintingController>(scene, top, "PaintingController");
  game.evaluation = AddTo<EvaluateController>(scene, top, "EvaluateController");

  platform::GameObject* ratePanel = scene.CreateObject("RateView", &top);
  auto* rateGroup = ratePanel->AddComponent<platform::CanvasGroup>();
  rateGroup->alpha = 0;
  game.rateView = ratePanel->AddComponent<RateView>();
  game.rateView->canvasGroup = rateGroup;
  ratePanel->SetActive(false);

  game.buttonShop = scene.CreateObject("ButtonShop", &top);

  for (int i = 0; i < options.patternCount; ++i) {
    platform::GameObject* pattern = scene.CreateTemplate("Pattern" + std::to_string(i + 1));
    game.patterns.push_back(pattern->AddComponent<PatternContructor>());
  }

  game.flow = AddTo<GamePlayController>(scene, top, "GamePlayController");
  for (PatternContructor* p : game.patterns) game.flow->patternContructors.emplace_back(p);
  game.flow->turningController = game.turning;
  game.flow->spongeController = game.sponge;
  game.flow->paintingController = game.painting;
  game.flow->evaluateController = game.evaluation;
  game.flow->bgColor = game.background;
  game.flow->rateView = game.rateView;
  game.flow->buttonShop = game.buttonShop;

  root->SetActive(true);
  return game;
}

}  // namespace spindle
