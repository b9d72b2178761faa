// Replay files: what is written reads back the same, bit for bit, and a file that is empty, cut,
// missing a line or from another version is refused with its reason, by the reader and by the
// program (exit 2, no piece).

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/game_content.h"
#include "scenes/replay/content_version.h"
#include "scenes/replay/replay_log.h"
#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace {

using spindle::ReplayLog;

ReplayLog SmallLog(const std::string& content) {
  ReplayLog log;
  log.header.content = content;
  log.header.progress = R"({"level":2,"money":7})";
  log.header.level = 2;
  // 4000000000 lies above 2147483647, so a seed squeezed through a signed 32-bit integer would
  // come back changed.
  log.header.seed = 4000000000ll;
  log.header.chisel = 1;
  log.header.spongeWidth = 0.3f;
  log.header.screen = {540, 960};
  log.header.phase = 0.1 / 7;  // a double with all its digits, within a step
  using Kind = platform::InputEvent::Kind;
  log.frames.push_back({3, ReplayLog::kFrameSeconds, {{Kind::FingerDown, 0, {0.1f, 1e-7f}}}, {}});
  // The length differs from kFrameSeconds, so a reader that assumed the usual step for every frame
  // would fail the comparison of seconds.
  log.frames.push_back({4, 0.021, {{Kind::FingerMove, 0, {-3.3333333f, 959.99994f}}}, {}});
  log.frames.push_back({9, ReplayLog::kFrameSeconds,
                        {{Kind::FingerUp, 0, {-3.3333333f, 959.99994f}},
                         {Kind::KeyDown, 0, {}, platform::Key::Control}},
                        {"Done"}});
  // Frames 5 to 8 and 10 to 12 have no entry and the log is still valid: gaps in the frame numbers
  // are allowed.
  log.endFrame = 12;
  log.piece = "0123456789abcdef";
  return log;
}

// The file's lines with `line` left out.
std::string Without(const std::string& text, size_t line) {
  std::istringstream in(text);
  std::string out;
  size_t i = 0;
  for (std::string l; std::getline(in, l); ++i)
    if (i != line) out += l + "\n";
  return out;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackExactly) {
  const ReplayLog log = SmallLog("v1");
  std::string error;
  const auto read = ReplayLog::Read(log.Write(), "v1", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->header.seed, log.header.seed);
  EXPECT_EQ(read->header.phase, log.header.phase);
  EXPECT_EQ(read->header.spongeWidth, log.header.spongeWidth);
  EXPECT_EQ(read->header.progress, log.header.progress);
  // Asserted rather than expected, because the loop below indexes both lists by the original's
  // length.
  ASSERT_EQ(read->frames.size(), log.frames.size());
  for (size_t i = 0; i < log.frames.size(); ++i) {
    const ReplayLog::Frame &a = read->frames[i], &b = log.frames[i];
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.clicks, b.clicks);
    ASSERT_EQ(a.events.size(), b.events.size());
    for (size_t e = 0; e < a.events.size(); ++e) {
      EXPECT_EQ(a.events[e].kind, b.events[e].kind);
      EXPECT_EQ(a.events[e].position, b.events[e].position);  // the very same floats
      EXPECT_EQ(a.events[e].key, b.events[e].key);
    }
  }
  EXPECT_EQ(read->endFrame, 12);
  EXPECT_EQ(read->piece, log.piece);
}

// The file with the first `"key":value` (the value running to the next field) given `value`.
std::string WithValue(const std::string& text, const std::string& key, const std::string& value) {
  std::string s = text;
  // The 3 stands for two quotes and a colon: for phase, 5 + 3 = 8 characters are passed to reach
  // the value. The key must be in the text, since the result of find is used unchecked.
  const size_t at = s.find("\"" + key + "\":") + key.size() + 3;
  // A comma ends the value only when a quote follows it, so the one inside [540,960] stays part of
  // the value; the brace ends a field that is the last of its object.
  const size_t next = std::min(s.find(",\"", at), s.find('}', at));
  return s.replace(at, next - at, value);
}

// The first frame line's first touch at the float with these bits.
std::string WithTouchBits(const std::string& text, const std::string& bits) {
  std::string s = text;
  // 10 is the length of the text from the key's opening quote through the bracket. A coordinate is
  // written as the decimal value of its float's bits: 2139095040 is 0x7F800000, infinity.
  const size_t at = s.find("\"events\":[") + 10;
  const size_t x = s.find(',', s.find(',', at) + 1) + 1;  // past the kind and the finger
  return s.replace(x, s.find(',', x) - x, bits);
}

// One way to spoil the text of a good log. The reader's test and the program's test run the same
// list, so both must refuse the same files.
struct Damage {
  std::string name;
  std::function<std::string(const std::string&)> damage;
  std::string reason;  // a part of the message
};

const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"empty", [](const std::string&) { return std::string(); }, "empty"},
      {"a frame line removed", [](const std::string& t) { return Without(t, 2); },
       "line is missing"},
      {"the header removed", [](const std::string& t) { return Without(t, 0); }, "header"},
      {"the end removed", [](const std::string& t) { return Without(t, 4); }, "cut short"},
      {"cut inside a line", [](const std::string& t) { return t.substr(0, t.size() - 9); },
       "damaged"},
      {"another format",
       [](const std::string& t) {
         std::string s = t;
         s.replace(s.find("\"format\":1"), 10, "\"format\":7");
         return s;
       },
       "format 7"},
      {"another content version",
       [](const std::string& t) {
         std::string s = t;
         // Passes the 11 characters up to the value and overwrites two: v1 becomes v0. In the
         // program's test it is the start of the real version that is overwritten.
         s.replace(s.find("\"content\":\"") + 11, 2, "v0");
         return s;
       },
       "content"},
      // Values no recording can hold: each would hang, overflow or trip an assertion.
      {"a phase of 1e300", [](const std::string& t) { return WithValue(t, "phase", "1e300"); },
       "phase"},
      {"a phase of a million seconds",
       [](const std::string& t) { return WithValue(t, "phase", "1e6"); }, "phase"},
      {"the largest screen",
       [](const std::string& t) { return WithValue(t, "screen", "[2147483647,2147483647]"); },
       "screen"},
      {"no screen", [](const std::string& t) { return WithValue(t, "screen", "[0,0]"); },
       "screen"},
      {"a negative screen", [](const std::string& t) { return WithValue(t, "screen", "[-5,960]"); },
       "screen"},
      {"level 0", [](const std::string& t) { return WithValue(t, "level", "0"); }, "level"},
      {"the last frame at the largest number",
       [](const std::string& t) { return WithValue(t, "end", "2147483647"); }, "damaged"},
      {"a frame of 1e300 seconds",
       [](const std::string& t) { return WithValue(t, "seconds", "1e300"); }, "damaged"},
      {"a touch at NaN", [](const std::string& t) { return WithTouchBits(t, "2143289344"); },
       "damaged"},
      {"a touch at infinity", [](const std::string& t) { return WithTouchBits(t, "2139095040"); },
       "damaged"},
      {"a touch far off the screen",
       [](const std::string& t) { return WithTouchBits(t, "1621981420"); }, "damaged"},
  };
  return damages;
}

TEST(ReplayFileTest, DamagedFilesAreRefusedWithTheirReason) {
  const std::string text = SmallLog("v1").Write();
  for (const Damage& d : Damages()) {
    std::string error;
    EXPECT_FALSE(ReplayLog::Read(d.damage(text), "v1", error)) << d.name;
    EXPECT_NE(error.find(d.reason), std::string::npos) << d.name << ": " << error;
  }
}

TEST(ReplayFileTest, TheProgramPlaysNoDamagedFile) {
  if (!std::getenv("SPINDLE_TEST_BINARY")) GTEST_SKIP() << "SPINDLE_TEST_BINARY is not set";
  testing_support::TempDir data;
  std::string error;
  const auto content = spindle::LoadGameContent(spindle::DefaultAssetsDir(), error);
  ASSERT_TRUE(content) << error;
  // The log carries the version of the real content, so that a refusal comes from the damage and
  // not from a version that never matched.
  const std::string text = SmallLog(spindle::ContentVersion(*content)).Write();
  for (const Damage& d : Damages()) {
    const std::filesystem::path file = data.path() / "damaged.jsonl";
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // program starts. Opening it also empties the file left by the previous damage.
    std::ofstream(file) << d.damage(text);
    const testing_support::ProgramOutcome run = testing_support::RunProgram(
        "--headless --replay '" + file.string() + "' --data-dir '" + data.path().string() + "'",
        true);
    EXPECT_EQ(run.exitCode, 2) << d.name << ": " << run.output;
    EXPECT_NE(run.output.find("nothing is played"), std::string::npos) << d.name << run.output;
    EXPECT_EQ(run.output.find("piece "), std::string::npos) << d.name << run.output;
  }
}

}  // namespace
