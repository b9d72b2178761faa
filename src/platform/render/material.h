#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "platform/render/color.h"

namespace platform {

class Texture2D;
class RenderTexture;

// A texture a material can bind: an image kept on the CPU, or a render texture.
using MaterialTexture =
    std::variant<std::monostate, std::shared_ptr<Texture2D>, std::shared_ptr<RenderTexture>>;

// A shader and the values of its named properties. Renderers share materials: changing a
// shared material changes every object drawn with it. Property names are resolved to integer
// ids once (PropertyToID); hot paths keep the id.
class Material {
 public:
  explicit Material(std::string shaderName) : shader_(std::move(shaderName)) {}

  // The same id for the same name for the whole run; ids start at 1.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shaderName) { shader_ = std::move(shaderName); }

  void SetColor(int id, Color value) { colors_[id] = value; }
  void SetColor(std::string_view property, Color value) { SetColor(PropertyToID(property), value); }
  // The colour set for the property, or white when none was.
  Color GetColor(int id) const;
  Color GetColor(std::string_view property) const { return GetColor(PropertyToID(property)); }
  bool HasColor(int id) const { return colors_.count(id) > 0; }
  bool HasColor(std::string_view property) const { return HasColor(PropertyToID(property)); }

  void SetVector(int id, glm::vec4 value) { vectors_[id] = value; }
  void SetVector(std::string_view property, glm::vec4 value) {
    SetVector(PropertyToID(property), value);
  }
  glm::vec4 GetVector(int id) const;  // zero when unset
  glm::vec4 GetVector(std::string_view property) const { return GetVector(PropertyToID(property)); }
  bool HasVector(int id) const { return vectors_.count(id) > 0; }

  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view property, float value) { SetFloat(PropertyToID(property), value); }
  float GetFloat(int id) const;  // zero when unset
  float GetFloat(std::string_view property) const { return GetFloat(PropertyToID(property)); }

  void SetMatrix(int id, const glm::mat4& value) { matrices_[id] = value; }
  void SetMatrix(std::string_view property, const glm::mat4& value) {
    SetMatrix(PropertyToID(property), value);
  }
  glm::mat4 GetMatrix(int id) const;  // identity when unset
  glm::mat4 GetMatrix(std::string_view property) const { return GetMatrix(PropertyToID(property)); }

  void SetTexture(int id, std::shared_ptr<Texture2D> texture);
  void SetTexture(int id, std::shared_ptr<RenderTexture> texture);
  void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    SetTexture(PropertyToID(property), std::move(texture));
  }
  void SetTexture(std::string_view property, std::shared_ptr<RenderTexture> texture) {
    SetTexture(PropertyToID(property), std::move(texture));
  }
  // Null (an empty variant) when the property holds no texture.
  const MaterialTexture* GetTexture(int id) const;
  const MaterialTexture* GetTexture(std::string_view property) const {
    return GetTexture(PropertyToID(property));
  }
  bool HasTexture(int id) const { return GetTexture(id) != nullptr; }
  bool HasTexture(std::string_view property) const { return HasTexture(PropertyToID(property)); }

  // "_Color" and "_MainTex", the properties most shaders read.
  Color color() const { return GetColor(kColor); }
  void SetColorMain(Color value) { SetColor(kColor, value); }
  void SetMainTexture(std::shared_ptr<Texture2D> texture) {
    SetTexture(kMainTex, std::move(texture));
  }

  static const int kColor;
  static const int kMainTex;

 private:
  std::string shader_;
  std::unordered_map<int, Color> colors_;
  std::unordered_map<int, glm::vec4> vectors_;
  std::unordered_map<int, float> floats_;
  std::unordered_map<int, glm::mat4> matrices_;
  std::unordered_map<int, MaterialTexture> textures_;
};

}  // namespace platform
