/*
 * Checks that batching a UI draw list lowers the number of draws without changing the picture. One
 * test replays 60 random quads through Cover, first from the original commands and then from the
 * batched ones, and compares the order of quads at each pixel. The other sets out three quads by
 * hand and counts the draws that result. AddQuad's fixed layout of four vertices and six indices
 * per quad is what lets Cover turn an index back into a quad number.
 */
#include "platform/gl/ui_batches.h"

#include <gtest/gtest.h>

#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using platform::Texture2D;
using platform::UiDrawCommand;
using platform::UiDrawList;

// Adds a quad from (x, y) to (x + w, y + h) as a command of its own: vertices 4c to 4c + 3.
void AddQuad(UiDrawList& list, float x, float y, float w, float h,
             std::shared_ptr<Texture2D> texture, glm::vec4 clip = glm::vec4(0)) {
  // Taken before the corners are pushed, so the indices are absolute in the shared vertex array:
  // the third quad gets first = 8 and indices 8, 9, 10, 8, 10, 11.
  const auto first = static_cast<uint32_t>(list.vertices.size());
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
    list.vertices.push_back({{x + corner.x * w, y + corner.y * h}, corner, {1, 1, 1, 1}});
  UiDrawCommand command;
  command.texture = std::move(texture);
  command.firstIndex = static_cast<uint32_t>(list.indices.size());
  command.indexCount = 6;
  command.clipX = clip.x, command.clipY = clip.y, command.clipWidth = clip.z;
  command.clipHeight = clip.w;
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(first + i);
  list.commands.push_back(std::move(command));
}

// For each pixel of a 20 x 20 grid, the quads that cover it in the order drawn: blending gives
// the same picture exactly when these sequences are the same.
using Layers = std::map<std::pair<int, int>, std::vector<uint32_t>>;

void Cover(const UiDrawList& list, const UiDrawCommand& draw, Layers& layers) {
  // A batched draw can hold several quads, so this steps six indices at a time: an indexCount of
  // 12 yields two quads, in index order.
  for (uint32_t i = draw.firstIndex; i < draw.firstIndex + draw.indexCount; i += 6) {
    const uint32_t quad = list.indices[i] / 4;
    const glm::vec2 lo = list.vertices[quad * 4].position,
                    hi = list.vertices[quad * 4 + 2].position;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        // Pixel centres end in .5 while the quads and clips here have whole-number edges, so no
        // centre falls on an edge and the strict comparisons never meet a tie.
        const glm::vec2 p(x + 0.5f, y + 0.5f);
        // A clip width of 0 means the command is not clipped.
        const bool clipped =
            draw.clipWidth > 0 && (p.x < draw.clipX || p.x > draw.clipX + draw.clipWidth ||
                                   p.y < draw.clipY || p.y > draw.clipY + draw.clipHeight);
        if (!clipped && p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y)
          layers[{x, y}].push_back(quad);
      }
  }
}

TEST(UiBatchesTest, FewerDrawsLayerEveryPixelInTheSameOrder) {
  std::mt19937 random(7);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const std::vector<std::shared_ptr<Texture2D>> textures = {
      nullptr, std::make_shared<Texture2D>(4, 4), std::make_shared<Texture2D>(4, 4)};
  const glm::vec4 clips[] = {glm::vec4(0), glm::vec4(0), glm::vec4(2, 3, 9, 8)};
  UiDrawList list;
  for (int q = 0; q < 60; ++q)
    AddQuad(list, static_cast<float>(uniform(0, 17)), static_cast<float>(uniform(0, 17)),
            static_cast<float>(uniform(1, 5)), static_cast<float>(uniform(1, 5)),
            textures[static_cast<size_t>(uniform(0, 2))], clips[uniform(0, 2)]);
  list.commands[5].indexCount = 0;  // skipped when drawn, and when batched

  Layers drawn, batched;
  for (const UiDrawCommand& command : list.commands)
    if (command.indexCount > 0) Cover(list, command, drawn);
  platform::gl::UiBatches batches;
  platform::gl::BatchUiCommands(list, batches);
  UiDrawList reordered = list;
  // The vertices stay as they were and only the indices change, so quad numbers mean the same in
  // both runs. The batched commands' firstIndex counts into this new array.
  reordered.indices = batches.indices;
  for (const UiDrawCommand& draw : batches.commands) Cover(reordered, draw, batched);

  EXPECT_EQ(batched, drawn);
  EXPECT_EQ(batches.indices.size(), list.indices.size() - 6);
  EXPECT_LT(batches.commands.size(), list.commands.size() / 2);
}

// With textures a, b, a, the third command can join the first only by being drawn before b. That
// is harmless when the two do not overlap, and gives two draws instead of three.
TEST(UiBatchesTest, ACommandJoinsAnEarlierDrawOnlyPastDrawsItDoesNotOverlap) {
  const auto a = std::make_shared<Texture2D>(4, 4), b = std::make_shared<Texture2D>(4, 4);
  const struct {
    const char* what;
    float bx;        // where the other texture's quad lies, between two quads of `a`
    glm::vec4 clip;  // the second `a` quad's clip
    size_t draws;
  } cases[] = {
      {"apart", 10, glm::vec4(0), 2},
      {"over the second", 20, glm::vec4(0), 3},
      {"touching the second", 15, glm::vec4(0), 3},
      {"apart, the second clipped otherwise", 10, glm::vec4(0, 0, 40, 40), 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UiDrawList list;
    AddQuad(list, 0, 0, 5, 5, a);
    // At bx = 15 this quad spans 15 to 20 and shares only the edge x = 20 with the next one, which
    // already counts as overlap.
    AddQuad(list, c.bx, 0, 5, 5, b);
    AddQuad(list, 20, 0, 5, 5, a, c.clip);
    platform::gl::UiBatches batches;
    platform::gl::BatchUiCommands(list, batches);
    EXPECT_EQ(batches.commands.size(), c.draws);
  }
}

}  // namespace
