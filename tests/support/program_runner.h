#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace testing_support {

// The real program, as the build hands it to the tests in SPINDLE_TEST_BINARY (empty when the
// tests run without it).
inline std::string ProgramPath() {
  const char* binary = std::getenv("SPINDLE_TEST_BINARY");
  return binary ? binary : "";
}

struct ProgramOutcome {
  int exitCode = -1;
  std::string output;
};

// Runs the program with `arguments` and no display. The output is what it printed: standard
// output only (what the player reads), or with its log too when `withLog`.
inline ProgramOutcome RunProgram(const std::string& arguments, bool withLog = false) {
  const std::string command =
      "env -u DISPLAY '" + ProgramPath() + "' " + arguments + (withLog ? " 2>&1" : " 2>/dev/null");
  ProgramOutcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return outcome;
  std::array<char, 4096> buffer;
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
    outcome.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

}  // namespace testing_support
