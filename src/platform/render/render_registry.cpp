#include "platform/render/render_registry.h"

#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {
// Only orders renderers of equal sorting order, so it may be shared by every engine.
uint64_t nextSerial = 1;
}  // namespace

RenderLists& RenderListsOf(const Scene& scene) {
  return scene.renderLists();
}

Renderer::Renderer() : serial_(nextSerial++) {}
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sharedMaterial(other.sharedMaterial),
      sortingOrder(other.sortingOrder),
      serial_(nextSerial++) {}

void Renderer::OnEnable() {
  AddUnique(RenderListsOf(gameObject().scene()).renderers, this);
}
void Renderer::OnDisable() {
  RemoveItem(RenderListsOf(gameObject().scene()).renderers, this);
}

void DirectionalLight::OnEnable() {
  AddUnique(RenderListsOf(gameObject().scene()).lights, this);
}
void DirectionalLight::OnDisable() {
  RemoveItem(RenderListsOf(gameObject().scene()).lights, this);
}

}  // namespace platform
