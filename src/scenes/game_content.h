#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/texture2d.h"
#include "presentation/audio_data_pool.h"
#include "scenes/pattern_library.h"
#include "shop/catalog_loader.h"

namespace spindle {

// Everything the game scene is built from that lives in content files.
struct GameContent {
  BlankSize blank;
  Catalog catalog;
  std::vector<PatternOutline> patterns;
  // The soft round brush of colour strokes.
  std::shared_ptr<platform::Texture2D> colorBrush;
  std::shared_ptr<const AudioDataPool> sounds;
};

// Where the content files are: SPINDLE_ASSETS environment variable, else the folder the
// build was configured with.
std::filesystem::path DefaultAssetsDir();

// Reads the content of `assetsDir` anew; the caller keeps it for as long as it builds scenes
// from it. Null on any fault, with one line in `error` naming the file and what is wrong.
std::shared_ptr<const GameContent> LoadGameContent(const std::filesystem::path& assetsDir,
                                                   std::string& error);

}  // namespace spindle
