#include "painting/painting_controller.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "painting/brush_rect.h"
#include "painting/stamp_region.h"
#include "platform/engine.h"
#include "platform/log/log.h"
#include "platform/render/graphics.h"
#include "platform/render/mesh_filter.h"
#include "presentation/touch_utility.h"
#include "shop/assets_data_cache.h"

namespace spindle {
namespace {

constexpr float kTurnSeconds = 1;
constexpr float kTurnDegrees = 90;
// Stamps of a stroke are at most this many brush sizes apart, so a fast drag leaves a line.
constexpr float kStrokeSpacing = 0.3f;
// Stamps per frame at most: a flick across the screen stays affordable and still joins up.
constexpr int kMaxStampsPerFrame = 4;

}  // namespace

PaintingController::PaintingController()
    : shaderId_Paintex(platform::Material::PropertyToID("_PaintTex")),
      shaderId_BrushTex(platform::Material::PropertyToID("_BrushTex")),
      shaderId_PMatrix(platform::Material::PropertyToID("_PMatrix")),
      shaderId_BrushUVRect(platform::Material::PropertyToID("_BrushUVRect")),
      shaderId_BrushUVClamp(platform::Material::PropertyToID("_BrushUVClamp")),
      shaderId_BrushColor(platform::Material::PropertyToID("_BrushColor")),
      shaderId_MainTex(platform::Material::PropertyToID("_MainTex")),
      shaderId_MVMatrix(platform::Material::PropertyToID("_MVMatrix")),
      shaderId_UVRegion(platform::Material::PropertyToID("_UVRegion")) {}

std::shared_ptr<platform::RenderTexture> PaintingController::MakeTexture(const char* name) const {
  auto texture = std::make_shared<platform::RenderTexture>(textureSize, textureSize, 0);
  texture->name = name;
  texture->wrapMode = platform::Texture2D::Wrap::Repeat;
  engine().graphics().Create(*texture);
  return texture;
}

void PaintingController::Initialize() {
  assert(subjectRenderer && "PaintingController needs the wood's renderer");
  assert(gameObjectUI && gameObjectUI->transform().childCount() >= 2 &&
         "PaintingController needs its controls with the colour and decal phases as children");
  camera_ = platform::Camera::main(gameObject().scene());
  assert(camera_ && "PaintingController paints through the main camera");
  mainTexture = MakeTexture("Paint");
  targetTexture = MakeTexture("Paint Stamp");
  colorTexture = MakeTexture("Paint Colours");
  ResetState();
  auto* filter = subjectRenderer->gameObject().GetComponent<platform::MeshFilter>();
  assert(filter && "the wood's renderer needs a mesh filter");
  mesh_ = filter->sharedMesh;
  for (const TurningSkin& skin : AssetsDataCache::Instance(engine())->turningSkins)
    if (skin.targetMaterial) skin.targetMaterial->SetTexture(shaderId_Paintex, mainTexture);
  gameObjectUI_ColorMode_ = &gameObjectUI->transform().GetChild(0)->gameObject();
  gameObjectUI_DecalMode_ = &gameObjectUI->transform().GetChild(1)->gameObject();
}

void PaintingController::Clear() {
  if (!mainTexture) return;
  {
    platform::ActiveRenderTextureScope scope(engine().graphics(), mainTexture.get());
    engine().graphics().ClearRenderTarget(true, true, platform::Color::Clear());
  }
  // The scratch texture too: a stamp copies all of it, and the texels this level's piece does
  // not cover would otherwise bring back the last level's paint, which the skin's filtering
  // shows as a fringe along the piece's edges.
  engine().graphics().Clear(*targetTexture, platform::Color::Clear());
}

void PaintingController::ResetState() {
  if (paintingMode == PaintingMode::Decal && colorTexture && mainTexture)
    engine().graphics().Blit(*colorTexture, mainTexture.get());
  else
    Clear();
  platform::Log::Info("paint stage: phase undone");
}

void PaintingController::StartLevel() {
  gameObjectUI->SetActive(true);
  gameObjectUI_ColorMode_->SetActive(true);
  gameObjectUI_DecalMode_->SetActive(false);
  paintingMode = PaintingMode::Color;
  if (painter) painter->brushTexture = colorBrushTexture;
  ResetState();

  platform::Transform& wood = subjectRenderer->transform();
  platform::TweenManager& tweens = engine().tweens();
  tweens.Kill(turnTween_, true);
  tweens.Kill(moveTween_, true);
  // The turn is applied in steps of what the eased value gained since the last update, so it
  // comes to exactly 90 degrees whatever the ease; each step turns the piece in its parent's
  // space and records the spin axis it leaves.
  struct Turn {
    float current = 0, previous = 0;
  };
  auto turn = std::make_shared<Turn>();
  platform::Ref<PaintingController> self(this);
  platform::Ref<platform::Transform> woodRef(&wood);
  turnTween_ =
      tweens
          .To([turn] { return turn->current; },
              [turn, self, woodRef](float value) {
                turn->current = value;
                if (!self || !woodRef) return;
                const float step = turn->current - turn->previous;
                woodRef->SetLocalRotation(glm::angleAxis(glm::radians(step), glm::vec3(0, 0, 1)) *
                                          woodRef->localRotation());
                turn->previous = turn->current;
                self->subjectRight_ = woodRef->right();
              },
              kTurnDegrees, kTurnSeconds)
          .SetTarget(wood)
          .id();
  moveTween_ = tweens.Move(wood, targetPosition, kTurnSeconds).SetTarget(wood).id();
  platform::Log::Info("paint stage: colour phase");
}

void PaintingController::ToDecalMode() {
  if (mainTexture && colorTexture) engine().graphics().Blit(*mainTexture, colorTexture.get());
  paintingMode = PaintingMode::Decal;
  if (painter) painter->color = decalBrushColor;
  gameObjectUI_ColorMode_->SetActive(false);
  gameObjectUI_DecalMode_->SetActive(true);
  platform::Log::Info("paint stage: decal phase");
}

void PaintingController::Update() {
  if (TouchUtility::Enabled(engine()) && TouchUtility::TouchCount(engine()) > 0) {
    const platform::Touch& touch = TouchUtility::GetTouch(engine(), 0);
    const glm::vec2 pointer = engine().input().pointerPosition();
    if (touch.phase == platform::TouchPhase::Began) lastStamp_ = pointer;
    if (!TouchUtility::TouchedUI(engine(), touch.fingerId)) {
      if (paintingMode == PaintingMode::Color && touch.phase == platform::TouchPhase::Moved)
        StrokeTo(pointer);
      else if (paintingMode == PaintingMode::Decal && touch.phase == platform::TouchPhase::Began)
        Stamp(pointer);
    } else {
      // A stroke that crosses a widget starts afresh past it rather than painting under it.
      lastStamp_ = pointer;
    }
  }
  if (subjectRight_ != glm::vec3(0.0f)) {
    platform::Transform& wood = subjectRenderer->transform();
    const float degrees = rotateSpeed * engine().time().deltaTime();
    wood.SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::normalize(subjectRight_)) *
                          wood.localRotation());
  }
}

void PaintingController::StrokeTo(glm::vec2 pointer) {
  const float spacing = std::max(1.0f, painter->brushSize * kStrokeSpacing);
  const float distance = glm::length(pointer - lastStamp_);
  const int steps =
      std::clamp(static_cast<int>(std::ceil(distance / spacing)), 1, kMaxStampsPerFrame);
  for (int i = 1; i <= steps; ++i)
    Stamp(lastStamp_ +
          (pointer - lastStamp_) * (static_cast<float>(i) / static_cast<float>(steps)));
  lastStamp_ = pointer;
}

void PaintingController::Stamp(glm::vec2 pointer) {
  if (!uvSpaceMaterial || !painter || !camera_ || !mesh_) return;
  platform::Material& m = *uvSpaceMaterial;
  const glm::vec2 screen(static_cast<float>(engine().screen().width),
                         static_cast<float>(engine().screen().height));
  const BrushRect brush = BrushRectAt(pointer, painter->brushSize, screen);
  const glm::mat4 projection = camera_->projectionMatrix();
  const glm::mat4 modelView =
      camera_->worldToCameraMatrix() * subjectRenderer->transform().localToWorldMatrix();
  m.SetTexture(shaderId_BrushTex, painter->brushTexture);
  m.SetMatrix(shaderId_PMatrix, projection);
  m.SetVector(shaderId_BrushUVRect, brush.rect);
  m.SetVector(shaderId_BrushUVClamp, brush.clamp);
  m.SetColor(shaderId_BrushColor, painter->color);
  m.SetTexture(shaderId_MainTex, mainTexture);
  m.SetMatrix(shaderId_MVMatrix, modelView);
  // Only the texels the brush can reach are drawn and copied; the rest of the paint would come
  // back unchanged from a whole pass, at a hundred times the cost on a software device.
  const float size = static_cast<float>(textureSize);
  for (const TexelRect& region :
       StampRegion(*mesh_, projection, modelView, brush.clamp, textureSize, regionScratch_)) {
    if (region.empty()) continue;
    region_ = region;
    m.SetVector(shaderId_UVRegion,
                glm::vec4(region.x, region.y, region.width, region.height) / size);
    RenderUVSpace(m);
  }
}

void PaintingController::RenderUVSpace(platform::Material& material) {
  {
    platform::ActiveRenderTextureScope scope(engine().graphics(), targetTexture.get());
    engine().graphics().SetViewport(region_.x, region_.y, region_.width, region_.height);
    engine().graphics().DrawMeshNow(*mesh_, glm::mat4(1.0f), material, 0);
  }
  engine().graphics().CopyRect(*targetTexture, *mainTexture, region_.x, region_.y, region_.width,
                               region_.height);
}

void PaintingController::OnDisable() {
  if (gameObjectUI) gameObjectUI->SetActive(false);
  // A stage left within its first second leaves the piece upright and in place, for the
  // evaluation to move on from.
  engine().tweens().Kill(turnTween_, true);
  engine().tweens().Kill(moveTween_, true);
}

void PaintingController::OnDestroy() {
  for (auto* texture : {&mainTexture, &targetTexture, &colorTexture})
    if (*texture && (*texture)->IsCreated()) (*texture)->Release();
}

}  // namespace spindle
