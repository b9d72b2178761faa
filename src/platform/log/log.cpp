/*
 * Sends each message to a stderr logger and to a bounded in-memory queue, both held in one state
 * object created on first use. The console level filters only the printing, so Recent and Contains
 * also see entries that were not shown.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>

namespace platform {
namespace {

constexpr size_t kKeptEntries = 2000;

struct LogState {
  std::shared_ptr<spdlog::logger> console = [] {
    auto logger = spdlog::stderr_color_st("spindle");
    logger->set_pattern("[%L] %v");
    return logger;
  }();
  std::deque<Log::Entry> recent;
};

LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpdlog(Log::Level level) {
  switch (level) {
    case Log::Level::Info:
      return spdlog::level::info;
    case Log::Level::Warning:
      return spdlog::level::warn;
    case Log::Level::Error:
      return spdlog::level::err;
  }
  // Reached only with a value outside the enumerators.
  return spdlog::level::err;
}

}  // namespace

void Log::Write(Level level, std::string_view text) {
  LogState& state = State();
  // The text goes in as an argument, so braces inside it are not read as format fields.
  state.console->log(ToSpdlog(level), "{}", text);
  state.recent.push_back({level, std::string(text)});
  // The 2001st entry pushes out the oldest.
  if (state.recent.size() > kKeptEntries) state.recent.pop_front();
}

std::vector<Log::Entry> Log::Recent() {
  const auto& recent = State().recent;
  return {recent.begin(), recent.end()};
}

void Log::ClearRecent() {
  State().recent.clear();
}

bool Log::Contains(Level level, std::string_view fragment) {
  for (const Entry& e : State().recent)
    if (e.level == level && e.text.find(fragment) != std::string::npos) return true;
  return false;
}

void Log::SetConsoleLevel(Level level) {
  State().console->set_level(ToSpdlog(level));
}

}  // namespace platform
