#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "evaluation/pattern_contructor.h"

namespace platform {
class Scene;
}

namespace spindle {

// A target pattern as the content file describes it, sampled into a profile: (x, radius)
// points with x strictly increasing, from the blank's left end to its right end.
struct PatternOutline {
  std::string name;
  std::vector<glm::vec2> profile;
  // The two halves of the silhouette, drawn from the profile when loaded.
  std::shared_ptr<platform::Texture2D> upperHalf, lowerHalf;
};

// The blank the patterns are carved from: its length along the axis and its radius.
struct BlankSize {
  float width = 10;
  float height = 2.5f;
};

// Patterns keep at least this radius everywhere: thinner would part the piece.
inline constexpr float kMinimumRadius = 0.2f;

// A pattern of `profile` ((x, radius) points, x strictly increasing over the blank's length)
// with its silhouette halves drawn.
PatternOutline MakePatternOutline(std::string name, std::vector<glm::vec2> profile,
                                  const BlankSize& blank);

// Reads "patterns.json" of `assetsDir` and draws each pattern's halves. On a fault returns null and
// one line in `error` that names the file, the pattern and what is wrong.
std::optional<std::vector<PatternOutline>> LoadPatterns(const std::filesystem::path& assetsDir,
                                                        const BlankSize& blank, std::string& error);

// The profile's radius at `x`, straight between its points and level beyond its ends.
float RadiusAt(const std::vector<glm::vec2>& profile, float x);

// The closed outline of a profile in the lathe's plane, as the wood's collider holds it: down
// from the axis at the left end, along the profile (y negated), back up to the axis.
std::vector<glm::vec2> OutlineOf(const std::vector<glm::vec2>& profile);

// A pattern template: the two halves of the silhouette as sprites, drawn from the outline, and
// the outline as an edge collider.
PatternContructor* BuildPatternTemplate(platform::Scene& scene, const PatternOutline& pattern,
                                        const BlankSize& blank);

}  // namespace spindle
