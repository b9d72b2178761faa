#pragma once

#include <string_view>

namespace platform {

// How deep arrays and objects may nest in JSON the game reads. The library's writer and every
// walk over a document recurse, so a value nested a hundred thousand deep (an odd remote value, a
// damaged file) would overflow the stack; nothing the game writes nests beyond a few levels.
inline constexpr int kJsonDepthLimit = 100;

// Whether `text`'s arrays and objects nest no deeper than `limit`; brackets inside strings do
// not count. Checked before the text is parsed.
bool JsonNestsWithin(std::string_view text, int limit = kJsonDepthLimit);

}  // namespace platform
