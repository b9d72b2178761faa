/*
 * Finds the asset folder and loads the catalog, patterns, brush and sounds from it in that order.
 * The first failure ends the load with null, so a caller gets complete content or none.
 */
#include "scenes/game_content.h"

#include <cstdlib>

namespace spindle {
namespace {

constexpr const char* kColorBrushFile = "textures/brush_round.png";

}  // namespace

std::filesystem::path DefaultAssetsDir() {
  // A variable set to the empty string counts as unset, so the configured folder is used.
  if (const char* dir = std::getenv("SPINDLE_ASSETS"); dir && *dir) return dir;
  return SPINDLE_ASSETS_DIR;
}

std::shared_ptr<const GameContent> LoadGameContent(const std::filesystem::path& assetsDir,
                                                   std::string& error) {
  auto content = std::make_shared<GameContent>();
  auto catalog = LoadCatalog(assetsDir, error);
  if (!catalog) return nullptr;
  content->catalog = std::move(*catalog);
  // The patterns are loaded against the blank's default size, which stays in the content for the
  // scene builder.
  auto patterns = LoadPatterns(assetsDir, content->blank, error);
  if (!patterns) return nullptr;
  content->patterns = std::move(*patterns);
  const std::filesystem::path brush = assetsDir / kColorBrushFile;
  content->colorBrush = platform::Texture2D::LoadPng(brush.string());
  if (!content->colorBrush) {
    // LoadPng is not given the error string, so the message is composed here.
    error = brush.string() + ": the colour brush cannot be read";
    return nullptr;
  }
  auto sounds = LoadAudioDataPool(assetsDir, error);
  if (!sounds) return nullptr;
  content->sounds = std::make_shared<const AudioDataPool>(std::move(*sounds));
  return content;
}

}  // namespace spindle
