#pragma once

#include <string>
#include <string_view>

namespace platform {

// The JSON text with each value that no reader can take put as null: a number beyond a double
// (1e999) and a text that is not UTF-8, holds a raw control character or half a surrogate
// pair. A key of that kind is put as an empty key. All else, bad syntax included, stays as it
// was, so that one damaged value costs a record that field and no more.
std::string NullUnreadableValues(std::string_view text);

}  // namespace platform
