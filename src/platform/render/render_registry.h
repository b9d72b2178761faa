#pragma once

#include <vector>

namespace platform {

class Camera;
class DirectionalLight;
class ParticleSystem;
class Renderer;
class Scene;

// Private to the renderer: the live drawable components of a scene, kept by their OnEnable
// and OnDisable so a frame's drawing walks only what it draws.
struct RenderLists {
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<DirectionalLight*> lights;
  std::vector<ParticleSystem*> particles;
};

RenderLists& RenderListsOf(const Scene& scene);
// Drops the lists of a scene (they are empty once all its components are disabled).
void ForgetRenderLists(const Scene& scene);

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
