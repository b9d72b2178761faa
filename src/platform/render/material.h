#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/render/color.h"

namespace platform {

// A shader and the values of its named properties. Renderers share materials: changing a
// shared material changes every object drawn with it.
class Material {
 public:
  explicit Material(std::string shaderName) : shader_(std::move(shaderName)) {}

  const std::string& shader() const { return shader_; }
  void SetColor(const std::string& property, Color value) { colors_[property] = value; }
  // The colour set for `property`, or white when none was.
  Color GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
  }
  bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
};

}  // namespace platform
