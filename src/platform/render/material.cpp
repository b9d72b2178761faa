/*
 * Resolves property names to integer ids through one mutex-guarded table shared by the whole
 * program, and reads or writes a material's values under those ids. Callers that pass a name go
 * through PropertyToID, and so through the lock, before they reach the id versions here. The
 * material's own maps have no lock. Getters give a default for an id that was never set.
 */
#include "platform/render/material.h"

#include <cassert>
#include <deque>
#include <mutex>

#include "platform/render/render_texture.h"
#include "platform/render/texture2d.h"

namespace platform {
namespace {

struct PropertyTable {
  std::mutex mutex;
  std::unordered_map<std::string, int> ids;
  std::deque<std::string> names{""};  // index 0 is no property; deque keeps references stable
};

// Built on the first call, so a static initialiser such as kColor's can already add names.
PropertyTable& Table() {
  static PropertyTable table;
  return table;
}

template <class Map, class T>
T Find(const Map& map, int id, T fallback) {
  auto it = map.find(id);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

const int Material::kColor = Material::PropertyToID("_Color");
const int Material::kMainTex = Material::PropertyToID("_MainTex");

int Material::PropertyToID(std::string_view name) {
  PropertyTable& table = Table();
  std::lock_guard lock(table.mutex);
  // The list's size is the next id: the first name gets 1, after the empty entry at 0.
  auto [it, added] = table.ids.try_emplace(std::string(name), static_cast<int>(table.names.size()));
  if (added) table.names.emplace_back(name);
  return it->second;
}

const std::string& Material::PropertyName(int id) {
  PropertyTable& table = Table();
  std::lock_guard lock(table.mutex);
  assert(id >= 0 && static_cast<size_t>(id) < table.names.size() && "unknown property id");
  return table.names[static_cast<size_t>(id)];
}

Color Material::GetColor(int id) const {
  return Find(colors_, id, Color::White());
}
glm::vec4 Material::GetVector(int id) const {
  return Find(vectors_, id, glm::vec4(0.0f));
}
float Material::GetFloat(int id) const {
  return Find(floats_, id, 0.0f);
}
glm::mat4 Material::GetMatrix(int id) const {
  return Find(matrices_, id, glm::mat4(1.0f));
}

void Material::SetTexture(int id, std::shared_ptr<Texture2D> texture) {
  // Null removes the entry, so a stored variant never holds a null pointer.
  if (texture)
    textures_[id] = std::move(texture);
  else
    textures_.erase(id);
}

void Material::SetTexture(int id, std::shared_ptr<RenderTexture> texture) {
  if (texture)
    textures_[id] = std::move(texture);
  else
    textures_.erase(id);
}

// The pointer leads into the map and is dead once the entry is erased.
const MaterialTexture* Material::GetTexture(int id) const {
  auto it = textures_.find(id);
  return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace platform
