#include "scenes/replay/replay_log.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/json/json_document.h"
#include "platform/time/time.h"
#include "platform/window/game_loop.h"

namespace spindle {
namespace {

// The same bits as another type of its size (the browser compiler's library has no
// std::bit_cast).
template <class To, class From>
To BitCopy(From from) {
  // The copy below takes as many bytes as To has, so a larger To would read past the end of
  // `from`.
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

constexpr int kEventFields = 5;  // kind, finger, x and y (their bits), key
// Unflatten refuses kinds above this one, so it must stay the highest value of the enum: a kind
// placed after KeyUp would be written but not read back.
constexpr int32_t kLastKind = static_cast<int32_t>(platform::InputEvent::Kind::KeyUp);

// A replay is outside input: every number is checked against what the game can record before
// it is used. A touch anywhere near the screen; a level of at most about four and a half hours.
constexpr float kFarthestTouch = 1e5f;
constexpr int32_t kLastFrame = 1'000'000;

struct FrameLine {
  int32_t line = 0;
  int32_t frame = 0;
  double seconds = 0;
  std::vector<int32_t> events;
  std::vector<std::string> clicks;
  void VisitFields(platform::FieldVisitor& v) {
    v.Field("line", line);
    v.Field("frame", frame);
    v.Field("seconds", seconds);
    v.Field("events", events);
    v.Field("clicks", clicks);
  }
};

struct EndLine {
  int32_t line = 0;
  int32_t end = 0;  // the frame of the evaluation
  std::string piece;
  void VisitFields(platform::FieldVisitor& v) {
    v.Field("line", line);
    v.Field("end", end);
    v.Field("piece", piece);
  }
};

struct HeaderLine {
  int32_t line = 0;
  ReplayLog::Header header;
  void VisitFields(platform::FieldVisitor& v) {
    v.Field("line", line);
    header.VisitFields(v);
  }
};

// Positions go as their bits: a replay must see the very same floats.
std::vector<int32_t> Flatten(const std::vector<platform::InputEvent>& events) {
  std::vector<int32_t> out;
  for (const platform::InputEvent& e : events)
    out.insert(out.end(), {static_cast<int32_t>(e.kind), e.fingerId,
                           BitCopy<int32_t>(e.position.x),
                           BitCopy<int32_t>(e.position.y), static_cast<int32_t>(e.key)});
  return out;
}

bool Unflatten(const std::vector<int32_t>& in, std::vector<platform::InputEvent>& out) {
  if (in.size() % kEventFields != 0) return false;
  for (size_t i = 0; i < in.size(); i += kEventFields) {
    if (in[i] < 0 || in[i] > kLastKind) return false;
    platform::InputEvent e{static_cast<platform::InputEvent::Kind>(in[i])};
    e.fingerId = in[i + 1];
    e.position = {BitCopy<float>(in[i + 2]), BitCopy<float>(in[i + 3])};
    // Also false for NaN and the infinities.
    if (!(std::abs(e.position.x) <= kFarthestTouch && std::abs(e.position.y) <= kFarthestTouch))
      return false;
    e.key = static_cast<platform::Key>(in[i + 4]);
    out.push_back(e);
  }
  return true;
}

template <class Record>
bool ReadLine(const std::string& text, Record& record) {
  return platform::FromJsonOverwrite(text, record).complete();
}

// What is wrong with a header's values for a level the game can play; empty when nothing is.
std::string HeaderProblem(const ReplayLog::Header& h) {
  if (h.screen.size() != 2) return "the header line is damaged";
  if (!platform::ScreenSizeAllowed(h.screen[0], h.screen[1]))
    return fmt::format("the header's screen of {}x{} pixels is not one the game draws (each side "
                       "from {} to {})",
                       h.screen[0], h.screen[1], platform::kSmallestScreenSide,
                       platform::kLargestScreenSide);
  // The physics phase is what is left of a step, once due steps were taken.
  if (!(std::abs(h.phase) <= platform::Time::kFixedDeltaTime))
    return "the recorded physics phase is not within a step";
  if (h.level < 1) return "the recorded level is not a level";
  if (!std::isfinite(h.spongeWidth)) return "the recorded sponge width is not a number";
  return "";
}

// The frame lengths the game can see: its clock takes none longer than its cap.
bool PlayableSeconds(double seconds) {
  return seconds >= 0 && seconds <= platform::Time::kMaximumDeltaTime;
}

}  // namespace

// HeaderLine calls this after its own "line" field, so the header's fields lie beside the line
// number in one object instead of nested in it.
void ReplayLog::Header::VisitFields(platform::FieldVisitor& v) {
  v.Field("format", format);
  v.Field("content", content);
  v.Field("level", level);
  v.Field("seed", seed);
  v.Field("chisel", chisel);
  v.Field("spongeWidth", spongeWidth);
  v.Field("screen", screen);
  v.Field("phase", phase);
  v.Field("progress", progress);
}

// The counter gives the header 0, the frames 1 and up, and the end line the next number: with two
// frames the lines are 0, 1, 2 and 3. Read relies on each number being the line's index.
std::string ReplayLog::Write() const {
  int32_t line = 0;
  std::string out = platform::ToJson(HeaderLine{line++, header}) + "\n";
  for (const Frame& f : frames)
    out += platform::ToJson(FrameLine{line++, f.frame, f.seconds, Flatten(f.events), f.clicks}) +
           "\n";
  out += platform::ToJson(EndLine{line, endFrame, piece}) + "\n";
  return out;
}

std::optional<ReplayLog> ReplayLog::Read(const std::string& text, const std::string& content,
                                         std::string& error) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string l; std::getline(stream, l);)
    if (!l.empty()) lines.push_back(l);
  if (lines.empty()) {
    error = "the replay file is empty";
    return std::nullopt;
  }
  ReplayLog log;
  HeaderLine head;
  const auto first = platform::JsonValue::Parse(lines.front());
  if (!first || !first->isObject() || !(*first)["format"].isNumber()) {
    error = "the first line is not a replay header";
    return std::nullopt;
  }
  if (const int format = (*first)["format"].AsInt(); format != kFormat) {
    error = fmt::format("a replay of format {}; this game reads format {}", format, kFormat);
    return std::nullopt;
  }
  if (!ReadLine(lines.front(), head) || head.line != 0) {
    error = "the header line is damaged";
    return std::nullopt;
  }
  if (std::string problem = HeaderProblem(head.header); !problem.empty()) {
    error = std::move(problem);
    return std::nullopt;
  }
  if (head.header.content != content) {
    error = fmt::format("recorded with content version {}; this game's content is version {}",
                        head.header.content, content);
    return std::nullopt;
  }
  log.header = head.header;
  for (size_t i = 1; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    const auto value = platform::JsonValue::Parse(lines[i]);
    if (!value || !value->isObject()) {
      error = fmt::format("line {} is damaged", i + 1);
      return std::nullopt;
    }
    if (value->Has("line") && (*value)["line"].AsInt(-1) != static_cast<int>(i)) {
      error = fmt::format("a line is missing before line {}", i + 1);
      return std::nullopt;
    }
    if (value->Has("end")) {
      EndLine end;
      if (!last || !ReadLine(lines[i], end) || end.end < 0 || end.end > kLastFrame ||
          (!log.frames.empty() && end.end < log.frames.back().frame)) {
        error = fmt::format("line {} is damaged", i + 1);
        return std::nullopt;
      }
      log.endFrame = end.end;
      log.piece = end.piece;
      return log;
    }
    FrameLine line;
    Frame frame;
    if (!ReadLine(lines[i], line) || !Unflatten(line.events, frame.events) || line.frame < 1 ||
        !PlayableSeconds(line.seconds) ||
        (!log.frames.empty() && line.frame <= log.frames.back().frame)) {
      error = fmt::format("line {} is damaged", i + 1);
      return std::nullopt;
    }
    frame.frame = line.frame;
    frame.seconds = line.seconds;
    frame.clicks = std::move(line.clicks);
    log.frames.push_back(std::move(frame));
  }
  error = "the replay is cut short: it has no end line";
  return std::nullopt;
}

// The points are mixed in their stored order, so the same outline begun at another point hashes
// differently. A polygon without points still gives 16 digits, the starting value, and not "none".
std::string PieceHash(const std::optional<IntPolygon>& polygon) {
  if (!polygon) return "none";
  // FNV-1a over each point's two 64-bit coordinates, byte by byte.
  uint64_t hash = 14695981039346656037ull;
  auto mix = [&hash](int64_t value) {
    for (int i = 0; i < 8; ++i) {
      // Taking the low byte first by shifting makes the hash independent of the machine's byte
      // order: 258 is mixed as 2, 1 and six zeros.
      hash ^= static_cast<uint64_t>(value >> (8 * i)) & 0xffu;
      hash *= 1099511628211ull;
    }
  };
  for (const IntPoint& p : *polygon) {
    mix(p.X);
    mix(p.Y);
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace spindle
