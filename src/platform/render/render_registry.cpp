/*
 * Enters renderers and directional lights in their scene's draw lists while they are enabled and
 * takes them out when they are disabled.
 */
#include "platform/render/render_registry.h"

#include "platform/render/light.h"
#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

RenderLists& RenderListsOf(const Scene& scene) {
  return scene.renderLists();
}

Renderer::Renderer() = default;
Renderer::Renderer(const Renderer& other)
    : Component(other), sharedMaterial(other.sharedMaterial), sortingOrder(other.sortingOrder) {}

void Renderer::OnEnable() {
  RenderLists& lists = RenderListsOf(gameObject().scene());
  // Assigned on the first enable only, so a renderer that is disabled and enabled again returns to
  // its old place among equal sorting orders.
  if (serial_ == 0) serial_ = lists.nextRendererSerial++;
  AddUnique(lists.renderers, this);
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
