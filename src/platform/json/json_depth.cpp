/*
 * Scans raw JSON text in one loop, without recursion, tracking bracket depth and string state.
 */
#include "platform/json/json_depth.h"

namespace platform {

bool JsonNestsWithin(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Bracket kinds are not matched, so "[}" returns to depth zero; judging syntax is left to
      // the parser.
      --depth;
    }
  }
  return true;
}

}  // namespace platform
