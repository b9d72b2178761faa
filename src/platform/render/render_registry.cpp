#include "platform/render/render_registry.h"

#include <unordered_map>

#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {
std::unordered_map<const Scene*, RenderLists>& AllLists() {
  static std::unordered_map<const Scene*, RenderLists> lists;
  return lists;
}
uint64_t nextSerial = 1;
}  // namespace

RenderLists& RenderListsOf(const Scene& scene) {
  return AllLists()[&scene];
}
void ForgetRenderLists(const Scene& scene) {
  AllLists().erase(&scene);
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
