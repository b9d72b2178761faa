#include "platform/json/json_salvage.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

bool Continuation(unsigned char c) {
  return (c & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at `at` (no overlong forms, no surrogates,
// nothing beyond U+10FFFF); 0 when there is none.
size_t Utf8Length(std::string_view s, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char c = byte(at);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;  // the range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) {
    length = 2;
  } else if (c >= 0xe0 && c <= 0xef) {
    length = 3;
    if (c == 0xe0) low = 0xa0;
    if (c == 0xed) high = 0x9f;
  } else if (c >= 0xf0 && c <= 0xf4) {
    length = 4;
    if (c == 0xf0) low = 0x90;
    if (c == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (at + length > s.size() || byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!Continuation(byte(at + i))) return 0;
  return length;
}

int HexValue(std::string_view s, size_t at) {
  if (at + 4 > s.size()) return -1;
  int value = 0;
  for (size_t i = at; i < at + 4; ++i) {
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return -1;
    value = value * 16 + (std::isdigit(static_cast<unsigned char>(s[i])) ? s[i] - '0'
                                                                         : (s[i] | 0x20) - 'a' + 10);
  }
  return value;
}

// The text token that opens at `at` (a quote): where it ends (past its closing quote, or the
// text's end) and whether a reader can take it.
size_t ScanText(std::string_view s, size_t at, bool& readable) {
  readable = true;
  size_t i = at + 1;
  while (i < s.size() && s[i] != '"') {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == '\\') {
      if (i + 1 < s.size() && s[i + 1] == 'u') {
        const int unit = HexValue(s, i + 2);
        if (unit >= 0xd800 && unit <= 0xdbff) {
          // A high surrogate stands only before a low one.
          const bool paired = i + 7 < s.size() && s[i + 6] == '\\' && s[i + 7] == 'u' &&
                              HexValue(s, i + 8) >= 0xdc00 && HexValue(s, i + 8) <= 0xdfff;
          if (!paired) readable = false;
          i += paired ? 12 : 6;
          continue;
        }
        if (unit >= 0xdc00 && unit <= 0xdfff) readable = false;
      }
      i += 2;  // other escapes are the parser's to judge
    } else if (c < 0x20) {
      readable = false;
      ++i;
    } else {
      const size_t length = Utf8Length(s, i);
      if (length == 0) readable = false;
      i += length ? length : 1;
    }
  }
  return std::min(i + 1, s.size());
}

bool StartsNumber(char c) {
  return c == '-' || std::isdigit(static_cast<unsigned char>(c));
}

bool InNumber(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' ||
         c == 'e' || c == 'E';
}

}  // namespace

std::string NullUnreadableValues(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '"') {
      bool readable = true;
      const size_t end = ScanText(text, i, readable);
      if (readable) {
        out.append(text.substr(i, end - i));
      } else {
        size_t next = end;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
        out += next < text.size() && text[next] == ':' ? "\"\"" : "null";
      }
      i = end;
    } else if (StartsNumber(text[i])) {
      size_t end = i;
      while (end < text.size() && InNumber(text[end])) ++end;
      const std::string number(text.substr(i, end - i));
      // strtod gives an infinity for what lies beyond a double (and takes a tiny number as 0,
      // as the parser does).
      const bool beyond = std::isinf(std::strtod(number.c_str(), nullptr));
      out += beyond ? "null" : number;
      i = end;
    } else {
      out += text[i++];
    }
  }
  return out;
}

}  // namespace platform
