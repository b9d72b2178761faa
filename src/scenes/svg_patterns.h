#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scenes/pattern_library.h"

namespace spindle {

// A pattern read from an SVG drawing of an upright silhouette (see ProfileFromSilhouette),
// named after the file. On a fault returns null and one line in `error` that names the file
// and the reason.
std::optional<PatternOutline> LoadSvgPattern(const std::filesystem::path& file,
                                             const BlankSize& blank, std::string& error);

// Every "*.svg" file of `folder`, in name order, as patterns; a file that cannot be used is
// skipped with one warning naming it and the reason. A missing folder holds none.
std::vector<PatternOutline> LoadSvgPatternFolder(const std::filesystem::path& folder,
                                                 const BlankSize& blank);

}  // namespace spindle
