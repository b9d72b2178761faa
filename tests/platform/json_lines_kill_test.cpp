// The analytics file keeps whole lines: a child appends records of many sizes until the parent
// kills it at a random moment; every line left in the file is then a whole record, and a new
// run appends after them.

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "platform/services/json_lines_file.h"
#include "support/temp_dir.h"

namespace {

// Record n: a text of a size that varies from a few bytes to several pages, ending in n.
std::string Record(int n) {
  return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" +
         std::string(static_cast<size_t>(n) * 7919 % 20000, 'x') +
         "\",\"end\":" + std::to_string(n) + "}";
}

bool Whole(const std::string& line) {
  const size_t n = line.find(",\"pad\"");
  if (line.rfind("{\"n\":", 0) != 0 || n == std::string::npos) return false;
  const int number = std::stoi(line.substr(5, n - 5));
  return line == Record(number);
}

uintmax_t Size(const std::filesystem::path& path) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

[[noreturn]] void AppendForever(const std::filesystem::path& path, pid_t parent) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(3);
  platform::JsonLinesFile file(path);
  for (int n = 0;; ++n) file.Append(Record(n));
}

TEST(JsonLinesKillTest, AProcessKilledAtAnyMomentLeavesOnlyWholeLines) {
  testing_support::TempDir dir;
  const auto path = dir.path() / "analytics.jsonl";
  std::mt19937 random(7);
  int lines = 0;
  for (int round = 0; round < 40; ++round) {
    const pid_t parent = getpid();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) AppendForever(path, parent);
    // Once the child is writing (a busy machine may take a while to start it), at a random
    // moment.
    const auto before = Size(path);
    for (int wait = 0; wait < 5000 && Size(path) <= before; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  }
  // The next run cuts a torn last line off before it appends.
  platform::JsonLinesFile(path).Append(Record(1000000));
  std::ifstream in(path);
  std::string last;
  for (std::string line; std::getline(in, line); ++lines) {
    ASSERT_TRUE(Whole(line)) << "line " << lines;
    last = line;
  }
  EXPECT_GT(lines, 1);
  EXPECT_EQ(last, Record(1000000));
}

}  // namespace
