/*
 * Regroups the commands of a list into fewer draws and copies their indices so that each draw is
 * one unbroken range. One pass over the commands assigns each to a batch, using its state and the
 * box it can reach; a second pass writes the batches out in the order they were opened.
 */
#include "platform/gl/ui_batches.h"

#include <algorithm>
#include <glm/common.hpp>

namespace platform::gl {
namespace {

struct Box {
  glm::vec2 lo{0}, hi{0};
  // Boxes that only touch count as overlapping: a shared edge's pixels are left in order.
  bool Overlaps(const Box& other) const {
    return lo.x <= other.hi.x && other.lo.x <= hi.x && lo.y <= other.hi.y && other.lo.y <= hi.y;
  }
};

bool SameState(const UiDrawCommand& a, const UiDrawCommand& b) {
  return a.texture == b.texture && a.clipX == b.clipX && a.clipY == b.clipY &&
         a.clipWidth == b.clipWidth && a.clipHeight == b.clipHeight;
}

// The pixels `command` can touch: its triangles' box, within its clip.
Box Reach(const UiDrawList& list, const UiDrawCommand& command) {
  // The box starts inside out so that the first vertex sets both corners. A command without a
  // usable vertex stays that way and overlaps nothing.
  Box box{glm::vec2(1e30f), glm::vec2(-1e30f)};
  for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
    const uint32_t v = list.indices[i];
    if (v >= list.vertices.size()) continue;
    box.lo = glm::min(box.lo, list.vertices[v].position);
    box.hi = glm::max(box.hi, list.vertices[v].position);
  }
  // A clip width of zero or less leaves the box unclipped.
  if (command.clipWidth > 0) {
    box.lo = glm::max(box.lo, glm::vec2(command.clipX, command.clipY));
    box.hi = glm::min(
        box.hi, glm::vec2(command.clipX + command.clipWidth, command.clipY + command.clipHeight));
  }
  return box;
}

}  // namespace

void BatchUiCommands(const UiDrawList& list, UiBatches& out) {
  struct Batch {
    UiDrawCommand state;
    Box reach;
    std::vector<uint32_t> members;  // commands of the list, in drawing order
  };
  std::vector<Batch> batches;
  for (uint32_t c = 0; c < list.commands.size(); ++c) {
    const UiDrawCommand& command = list.commands[c];
    // The sum is taken in size_t, so on 64-bit builds a large firstIndex cannot wrap round and
    // pass the test.
    if (command.indexCount == 0 ||
        static_cast<size_t>(command.firstIndex) + command.indexCount > list.indices.size())
      continue;
    const Box reach = Reach(list, command);
    Batch* into = nullptr;
    // The search runs from the newest batch back, testing state before overlap, since a command
    // may cover members of the batch it joins: it is appended after them. For states A, B, A, the
    // third joins the first unless it overlaps B.
    for (size_t b = batches.size(); b-- > 0;) {
      if (SameState(batches[b].state, command)) {
        into = &batches[b];
        break;
      }
      if (batches[b].reach.Overlaps(reach)) break;  // it must stay drawn before this one
    }
    if (!into) {
      batches.push_back({command, reach, {}});
      into = &batches.back();
    } else {
      // The joined box also covers the gap between its parts: 0 to 10 and 90 to 100 become 0 to
      // 100. That can cost an extra draw, but never changes the order of overlapping ones.
      into->reach = {glm::min(into->reach.lo, reach.lo), glm::max(into->reach.hi, reach.hi)};
    }
    into->members.push_back(c);
  }

  out.indices.clear();
  out.commands.clear();
  for (const Batch& batch : batches) {
    UiDrawCommand draw = batch.state;
    draw.firstIndex = static_cast<uint32_t>(out.indices.size());
    for (uint32_t c : batch.members) {
      const UiDrawCommand& command = list.commands[c];
      const auto first = list.indices.begin() + command.firstIndex;
      out.indices.insert(out.indices.end(), first, first + command.indexCount);
    }
    draw.indexCount = static_cast<uint32_t>(out.indices.size()) - draw.firstIndex;
    out.commands.push_back(std::move(draw));
  }
}

}  // namespace platform::gl
