#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class Camera;
class Canvas;
class DirectionalLight;
class ParticleSystem;
class Renderer;
class Scene;

// Private to the renderer and the user interface: the live drawable components of a scene,
// kept by their OnEnable and OnDisable so a frame's drawing walks only what it draws. The
// scene owns them, so they go with it.
struct RenderLists {
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<DirectionalLight*> lights;
  std::vector<ParticleSystem*> particles;
  std::vector<Canvas*> canvases;  // in the order they were enabled
  uint64_t nextRendererSerial = 1;
};

RenderLists& RenderListsOf(const Scene& scene);

template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  for (T* existing : list)
    if (existing == item) return;
  list.push_back(item);
}

template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  std::erase(list, item);
}

}  // namespace platform
