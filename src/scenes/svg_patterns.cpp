/*
 * Turns SVG silhouettes into pattern outlines sized for a blank. A drawing is flattened into
 * rings, the rings are fitted to the blank as a profile, and the profile becomes an outline named
 * after the file's stem. The folder loader puts each SVG it finds through the single-file loader,
 * so one unusable drawing costs a warning and not the rest.
 */
#include "scenes/svg_patterns.h"

#include <algorithm>
#include <system_error>

#include "evaluation/svg_to_pattern_shape.h"
#include "platform/log/log.h"
#include "platform/svg/svg_outline.h"

namespace spindle {
namespace {

// Curves flattened to within a thousandth of the drawing's size: under a pixel on screen.
constexpr double kTolerance = 0.001;

}  // namespace

std::optional<PatternOutline> LoadSvgPattern(const std::filesystem::path& file,
                                             const BlankSize& blank, std::string& error) {
  std::string why;
  SilhouetteFit fit;
  // The blank's height is taken as the largest radius, not as a diameter.
  fit.length = blank.width;
  fit.maxRadius = blank.height;
  fit.minRadius = kMinimumRadius;
  const auto outline = platform::ReadSvgOutline(file, kTolerance, why);
  // The fit runs only if the outline was read, so `why` comes from the step that failed.
  auto profile = outline ? ProfileFromSilhouette(outline->rings, fit, why) : std::nullopt;
  if (!profile) {
    error = file.string() + " " + why;
    return std::nullopt;
  }
  return MakePatternOutline(file.stem().string(), std::move(*profile), blank);
}

std::vector<PatternOutline> LoadSvgPatternFolder(const std::filesystem::path& folder,
                                                 const BlankSize& blank) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With `ec` given, a folder that can't be opened yields an empty range instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string extension = entry.path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
    if (extension == ".svg") files.push_back(entry.path());
  }
  // Directory order is unspecified. Paths compare as text, so "10.svg" comes before "2.svg".
  std::sort(files.begin(), files.end());
  std::vector<PatternOutline> patterns;
  for (const auto& file : files) {
    std::string error;
    if (auto pattern = LoadSvgPattern(file, blank, error))
      patterns.push_back(std::move(*pattern));
    else
      platform::Log::Warning("pattern skipped: {}", error);
  }
  return patterns;
}

}  // namespace spindle
