#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/material.h"
#include "platform/render/texture2d.h"

namespace spindle {

// Catalog records: plain data owned by AssetsDataCache, looked up by id, never changed.

// A wood the piece can be turned from.
struct TurningSkin {
  std::string id;
  std::string name;                           // as the shop shows it
  std::shared_ptr<platform::Sprite> preview;  // the grain, for the shop's cell
  // How the wood piece looks; the painter binds its paint texture as "_PaintTex".
  std::shared_ptr<platform::Material> targetMaterial;
  // How the shavings look while carving this wood.
  std::shared_ptr<platform::Material> peelMaterial;
};

struct ColorPalette {
  std::string id;
  std::string name;
  std::vector<platform::Color> colors;  // in shop and picker order
};

struct DecalPack {
  std::string id;
  std::string name;
  std::vector<std::shared_ptr<platform::Sprite>> sprites;  // each fills its own texture
};

}  // namespace spindle
