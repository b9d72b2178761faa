#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The engine log: information, warnings and errors, printed to the console and kept in
// memory so that tests (and an in-game viewer) can read what was written.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Entry {
    Level level;
    std::string text;
  };

  template <class... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  static void Write(Level level, std::string_view text);

  // The latest entries, oldest first (a bounded window).
  static std::vector<Entry> Recent();
  static void ClearRecent();
  // True when a recent entry of `level` contains `fragment`.
  static bool Contains(Level level, std::string_view fragment);
  // Entries below `level` are kept in memory but not printed.
  static void SetConsoleLevel(Level level);
};

}  // namespace platform
