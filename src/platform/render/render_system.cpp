/*
 * Draws a frame: the cameras of the engine's scene in ascending depth, then the interface over the
 * screen. Draw runs from BeginFrame to EndFrame and hands each camera to RenderCamera, which can
 * also be called alone to render one camera into a chosen target. RenderCamera uses the backend
 * installed in the camera's engine, so the constructor installs its own there and the destructor
 * takes it out.
 */
#include "platform/render/render_system.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_draw.h"

namespace platform {
namespace {

// The renderers of a scene in drawing order: sorting order, then creation.
std::vector<Renderer*> InDrawingOrder(const std::vector<Renderer*>& renderers) {
  // Sorts a copy, so the scene's list keeps its own order. Renderers with (order, serial) of (0,
  // 3), (0, 1) and (-1, 5) come out with serials 5, 1, 3.
  std::vector<Renderer*> sorted = renderers;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Renderer* a, const Renderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->serial() < b->serial();
  });
  return sorted;
}

void DrawAllPasses(RenderBackend& backend, const Mesh& mesh, const glm::mat4& model,
                   const Material& material) {
  if (mesh.indices().empty()) return;
  const int passes = backend.RendererPassCount(material.shader());
  for (int pass = 0; pass < passes; ++pass) backend.DrawMesh(mesh, model, material, pass, true);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {
  engine_.graphics().SetBackend(backend_.get());
  engine_.AddSystem(this);
}

RenderSystem::~RenderSystem() {
  engine_.RemoveSystem(this);
  // Another backend may have been installed since, so this clears the pointer only if it is still
  // this system's own, before the member that owns it is destroyed.
  if (engine_.graphics().backend() == backend_.get()) engine_.graphics().SetBackend(nullptr);
}

void RenderSystem::Draw() {
  if (!drawing) return;
  const Screen& screen = engine_.screen();
  backend_->BeginFrame(screen.width, screen.height);
  backend_->SetTarget({});
  backend_->Clear(true, true, Color::Black());

  // The stable sort keeps cameras of equal depth in the order of the scene's list, the later one
  // drawing over the earlier.
  std::vector<Camera*> cameras = RenderListsOf(engine_.scene()).cameras;
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* camera : cameras) RenderCamera(*camera);
  backend_->Submit();

  if (uiBuilder) {
    ui_.Clear();
    uiBuilder(ui_);
  } else {
    BuildUiDrawList(engine_.scene(), screen, ui_);
  }
  // RenderCamera ends on the backend's active target, which may be a texture, so the screen is
  // chosen again for the interface.
  backend_->SetTarget({});
  if (!ui_.commands.empty()) backend_->DrawUi(ui_);
  backend_->EndFrame();
  engine_.graphics().SetActiveTarget({});
  ++framesDrawn_;
}

void RenderSystem::RenderCamera(Camera& camera, std::optional<RenderTarget> explicitTarget) {
  Graphics& graphics = camera.engine().graphics();
  RenderBackend* backend = graphics.backend();
  if (!backend) return;
  const RenderTarget target = explicitTarget.value_or(RenderTarget{camera.targetTexture.get(), 0});
  // A texture already on this backend passes at once; when creation fails, the camera is skipped
  // before anything is cleared.
  if (target.texture && !target.texture->Create(*backend)) return;
  backend->SetTarget(target);
  switch (camera.clearFlags) {
    case Camera::ClearFlags::SolidColor:
      backend->Clear(true, true, camera.backgroundColor);
      break;
    case Camera::ClearFlags::Depth:
      backend->Clear(false, true, camera.backgroundColor);
      break;
    case Camera::ClearFlags::Nothing:
      break;
  }

  const Scene& scene = camera.gameObject().scene();
  RenderLists& lists = RenderListsOf(scene);
  DrawGlobals globals;
  globals.view = camera.worldToCameraMatrix();
  globals.projection = camera.projectionMatrix();
  // Negates clip-space y after projection, so 0.5 becomes -0.5: GL samples cube faces with their
  // rows running the opposite way to a 2D texture's.
  if (target.texture && target.texture->dimension == RenderTexture::Dimension::Cube)
    globals.projection = glm::scale(glm::mat4(1.0f), glm::vec3(1, -1, 1)) * globals.projection;
  globals.cameraPosition = camera.transform().position();
  globals.ambientColor = scene.renderSettings.ambientLight;
  // Only the first light in the list counts; without one, lightColor stays black. Intensity is
  // folded into the colour: 0.5 at intensity 2 is passed as 1.
  if (!lists.lights.empty()) {
    const DirectionalLight& light = *lists.lights.front();
    globals.lightDirection = light.transform().forward();
    globals.lightColor = {light.color.r * light.intensity, light.color.g * light.intensity,
                          light.color.b * light.intensity, 1};
  }
  globals.time = static_cast<float>(camera.engine().time().time());
  backend->SetGlobals(globals);
  graphics.SetGlobals(globals);

  for (Renderer* renderer : InDrawingOrder(lists.renderers)) {
    const glm::mat4 model = renderer->transform().localToWorldMatrix();
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer)) {
      const Mesh& quad = sprite->quad();
      // An empty quad means no usable sprite or texture, so the dereferences below depend on this
      // check.
      if (quad.vertexCount() == 0) continue;
      // The sprite's texture over the material's own.
      Material material = *sprite->materialToDraw();
      // Set on a copy, so other renderers sharing the material keep its own texture.
      material.SetTexture(Material::kMainTex, sprite->sprite->texture);
      DrawAllPasses(*backend, quad, model, material);
    } else if (auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
               filter && filter->sharedMesh && renderer->sharedMaterial) {
      DrawAllPasses(*backend, *filter->sharedMesh, model, *renderer->sharedMaterial);
    }
  }

  std::vector<ParticleSystem*> particles = lists.particles;
  std::stable_sort(particles.begin(), particles.end(),
                   [](const ParticleSystem* a, const ParticleSystem* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  // One mesh serves all the systems, so each is built and drawn before the next reuses it.
  Mesh& scratch = graphics.scratchMesh();
  for (ParticleSystem* system : particles) {
    if (system->particleCount() == 0) continue;
    system->BuildMesh(camera, scratch);
    DrawAllPasses(*backend, scratch, glm::mat4(1.0f), *system->materialToDraw());
  }
  backend->SetTarget(backend->activeTarget);
}

}  // namespace platform
