#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
// output only (what the player reads), or with its log too when `withLog`. No sound device is
// asked for unless `environment` (as "SDL_AUDIODRIVER=disk") names one.
inline ProgramOutcome RunProgram(const std::string& arguments, bool withLog = false,
                                 const std::string& environment = "") {
  const std::string command = "env -u DISPLAY -u SDL_AUDIODRIVER " + environment + " '" +
                              ProgramPath() + "' " + arguments +
                              (withLog ? " 2>&1" : " 2>/dev/null");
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

// The program started in the background with no display, for tests that stop it from outside
// (a signal, a kill) or run a second copy beside it. Its standard output is read line by line;
// its log goes to `logFile` when given. Killed when this goes out of scope.
class RunningProgram {
 public:
  explicit RunningProgram(const std::string& arguments, const std::string& logFile = "/dev/null") {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string command =
        "exec env -u DISPLAY '" + ProgramPath() + "' " + arguments + " 2>'" + logFile + "'";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      close(fds[0]);
      close(fds[1]);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    out_ = fds[0];
  }
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0) close(out_);
  }

  pid_t pid() const { return pid_; }
  // Everything it printed so far.
  const std::string& output() const { return output_; }

  // The next line it prints that contains `text`, waiting up to `seconds`; nothing when it
  // ends or the time runs out first.
  std::optional<std::string> WaitForLine(const std::string& text, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      for (size_t eol; (eol = pending_.find('\n')) != std::string::npos;) {
        std::string line = pending_.substr(0, eol);
        pending_.erase(0, eol + 1);
        if (line.find(text) != std::string::npos) return line;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      const ssize_t n = read(out_, buffer, sizeof buffer);
      if (n <= 0) return std::nullopt;
      output_.append(buffer, static_cast<size_t>(n));
      pending_.append(buffer, static_cast<size_t>(n));
    }
  }

  void Signal(int signal) const { kill(pid_, signal); }

  // Waits for it to end: its exit code, or −N when signal N ended it.
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    exited_ = true;
    char buffer[4096];
    for (ssize_t n; (n = read(out_, buffer, sizeof buffer)) > 0;)
      output_.append(buffer, static_cast<size_t>(n));
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  bool exited_ = false;
  std::string output_, pending_;
};

}  // namespace testing_support
