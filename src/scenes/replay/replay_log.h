#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/json/json_record.h"
#include "turning/int_polygon.h"

namespace spindle {

// How one level was played, as a replay file keeps it: what the level started from, then
// frame by frame (counted from the frame that started the level) the input events, the buttons
// a finger clicked and the frame's length, and the piece it ended with.
struct ReplayLog {
  static constexpr int32_t kFormat = 1;
  // Far beyond the longest level a player records; a larger file is not a replay.
  static constexpr size_t kLargestFile = 64u << 20;

  struct Header {
    int32_t format = kFormat;
    std::string content;   // the content's version: a replay needs the same levels
    std::string progress;  // the player's record as the level started (JSON)
    int32_t level = 1;
    int64_t seed = 0;  // of the level's random draws
    int32_t chisel = 0;
    float spongeWidth = 0;
    std::vector<int32_t> screen;  // width, height in pixels
    double phase = 0;             // the engine's physics phase at frame 1
    void VisitFields(platform::FieldVisitor& v);
  };
  struct Frame {
    int32_t frame = 0;
    double seconds = 0;  // the frame's length as the game saw it
    std::vector<platform::InputEvent> events;
    std::vector<std::string> clicks;
  };

  Header header;
  std::vector<Frame> frames;  // frames with events, clicks or an uncommon length, in order
  int32_t endFrame = 0;       // the frame the level was evaluated in
  std::string piece;          // PieceHash of the polygon it ended with

  // The frame's length when it has no line of its own.
  static constexpr double kFrameSeconds = static_cast<double>(static_cast<float>(1.0 / 60.0));

  // The JSON lines: the header, the frames, then the end; each line numbered.
  std::string Write() const;
  // Reads a whole file's text; nothing, with the reason in `error`, when it is empty, cut
  // short, has a line missing or damaged, or is of another format or content version.
  static std::optional<ReplayLog> Read(const std::string& text, const std::string& content,
                                       std::string& error);
};

// A hash of the polygon's integer points, as 16 hex digits ("none" without a polygon).
std::string PieceHash(const std::optional<IntPolygon>& polygon);

}  // namespace spindle
