#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "painting/painter.h"
#include "painting/stamp_region.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace spindle {

// The Paint stage: the piece stands upright and spins while the player paints it, colour
// strokes first, then decal stamps. Paint lives in a render texture laid out by the wood
// mesh's texture coordinates; each stamp draws the mesh unwrapped into a scratch texture with
// the UV-space material, which puts the brush on every texel whose surface point lies under it
// on screen, and what it drew then replaces that part of the paint.
class PaintingController : public platform::Component {
 public:
  enum class PaintingMode : int32_t { Color = 0, Decal = 1 };

  PaintingController();
  // Owns device textures: not copied with its object.
  PaintingController(const PaintingController&) = delete;

  PaintingMode paintingMode = PaintingMode::Color;
  // The paint, bound as "_PaintTex" on every skin's material; its alpha is the coverage.
  std::shared_ptr<platform::RenderTexture> mainTexture;
  // Scene data: pass 0 draws one stamp.
  std::shared_ptr<platform::Material> uvSpaceMaterial;
  // Width and height of the three textures, read at Initialize.
  int textureSize = 1024;
  // Where a stamp is drawn before it replaces the paint.
  std::shared_ptr<platform::RenderTexture> targetTexture;
  // The paint as the colour phase left it, so that a reset in the decal phase keeps colours.
  std::shared_ptr<platform::RenderTexture> colorTexture;
  // The wood piece: painted, moved, turned upright and spun.
  platform::Ref<platform::MeshRenderer> subjectRenderer;
  platform::Ref<Painter> painter;
  // The brush image of the colour phase.
  std::shared_ptr<platform::Texture2D> colorBrushTexture;
  // The tint of decal stamps (white shows the decal's own colours).
  platform::Color decalBrushColor{1, 1, 1, 1};
  // Where the piece moves to when painting starts, in world space.
  glm::vec3 targetPosition{0, -1, -6};
  // Degrees per second the piece spins about its own axis while painting.
  float rotateSpeed = 80;
  // The stage's controls: child 0 the colour phase's, child 1 the decal phase's.
  platform::Ref<platform::GameObject> gameObjectUI;

  // Once, after the scene is built: makes the textures and binds the paint to every skin.
  void Initialize();
  // Enters the colour phase: controls, brush, clean paint; the piece turns upright and moves.
  void StartLevel();
  // Keeps the colours and enters the decal phase.
  void ToDecalMode();
  // Undoes the current phase: colours are wiped, decals go back to the colours' snapshot.
  void ResetState();
  // Makes the paint transparent; the colours' snapshot keeps what it holds.
  void Clear();

  // The spin axis in world space, as the turn upright last left it.
  glm::vec3 spinAxis() const { return subjectRight_; }

 protected:
  void VisitRefs(platform::RefVisitor& visit) override {
    visit(subjectRenderer, painter, gameObjectUI, gameObjectUI_ColorMode_, gameObjectUI_DecalMode_,
          camera_);
  }
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<platform::RenderTexture> MakeTexture(const char* name) const;
  // Stamps the brush centred on `pointer` (screen pixels from the bottom-left).
  void Stamp(glm::vec2 pointer);
  // Colour strokes: stamps from the last stamp to `pointer`, close enough to leave no gaps.
  void StrokeTo(glm::vec2 pointer);
  // Draws the stamp set up on `material` into the scratch texture over `region_`, and copies
  // that region into the paint.
  void RenderUVSpace(platform::Material& material);

  std::shared_ptr<platform::Mesh> mesh_;
  platform::Ref<platform::GameObject> gameObjectUI_ColorMode_;
  platform::Ref<platform::GameObject> gameObjectUI_DecalMode_;
  platform::Ref<platform::Camera> camera_;
  const int shaderId_Paintex, shaderId_BrushTex, shaderId_PMatrix, shaderId_BrushUVRect,
      shaderId_BrushUVClamp, shaderId_BrushColor, shaderId_MainTex, shaderId_MVMatrix,
      shaderId_UVRegion;
  glm::vec3 subjectRight_{0.0f};
  uint64_t turnTween_ = 0, moveTween_ = 0;
  // Where the current stroke's last stamp went, so a fast move is filled in along its way.
  glm::vec2 lastStamp_{0.0f};
  // The texels the stamp being made can reach, and the work that finds them.
  TexelRect region_;
  std::vector<glm::vec4> regionScratch_;
};

}  // namespace spindle
