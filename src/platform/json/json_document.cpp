/*
 * Wraps nlohmann's ordered JSON in small read-only handles. Parsing checks the nesting first, then
 * puts the tree on the heap and returns a handle to its root. A lookup returns another handle
 * sharing the same tree, so a value may outlive the one it came from. Type tests guard the
 * readers, which give the fallback when the type does not fit.
 */
#include "platform/json/json_document.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/json/json_depth.h"

namespace platform {

using Json = nlohmann::ordered_json;

// A node pointer stays valid because the tree neither moves nor changes once parsed, and each
// handle's shared_ptr keeps it alive.
struct JsonValue::Document {
  Json root;
};

namespace {
const Json* Node(const void* node) {
  return static_cast<const Json*>(node);
}
}  // namespace

std::optional<JsonValue> JsonValue::Parse(std::string_view text, std::string* error) {
  if (!JsonNestsWithin(text)) {
    if (error) *error = "nested deeper than " + std::to_string(kJsonDepthLimit) + " levels";
    return std::nullopt;
  }
  auto document = std::make_shared<Document>();
  try {
    document->root = Json::parse(text);
  } catch (const Json::exception& e) {  // a syntax error, or a number beyond a double
    if (error) *error = e.what();
    return std::nullopt;
  }
  // Taken before `document` is moved from: within the call below, the move could come first and
  // leave it null.
  const void* root = &document->root;
  return JsonValue(std::move(document), root);
}

std::optional<JsonValue> JsonValue::ParseFile(const std::string& path, std::string* error) {
  std::error_code ec;
  // On Linux a folder can open as a stream and then read as empty, which would be reported as a
  // syntax error.
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot be opened";
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), error);
}

// A missing value and a written null look the same here; Has on the parent tells them apart.
bool JsonValue::isNull() const {
  return !node_ || Node(node_)->is_null();
}
bool JsonValue::isObject() const {
  return node_ && Node(node_)->is_object();
}
bool JsonValue::isArray() const {
  return node_ && Node(node_)->is_array();
}
bool JsonValue::isString() const {
  return node_ && Node(node_)->is_string();
}
bool JsonValue::isNumber() const {
  return node_ && Node(node_)->is_number();
}
bool JsonValue::isBool() const {
  return node_ && Node(node_)->is_boolean();
}

bool JsonValue::Has(std::string_view key) const {
  return isObject() && Node(node_)->contains(key);
}

JsonValue JsonValue::operator[](std::string_view key) const {
  // The null node carries on through a chain: further lookups return it again and the last reader
  // gives its fallback.
  if (!Has(key)) return JsonValue(document_, nullptr);
  return JsonValue(document_, &Node(node_)->find(key).value());
}

JsonValue JsonValue::operator[](size_t index) const {
  if (!isArray() || index >= Node(node_)->size()) return JsonValue(document_, nullptr);
  return JsonValue(document_, &(*Node(node_))[index]);
}

size_t JsonValue::size() const {
  return isArray() || isObject() ? Node(node_)->size() : 0;
}

std::vector<std::string> JsonValue::Keys() const {
  std::vector<std::string> keys;
  if (isObject())
    for (const auto& item : Node(node_)->items()) keys.push_back(item.key());
  return keys;
}

std::string JsonValue::AsString(const std::string& fallback) const {
  return isString() ? Node(node_)->get<std::string>() : fallback;
}

// Numbers beyond the reader's type give the fallback rather than a wrapped or infinite value.
float JsonValue::AsFloat(float fallback) const {
  if (!isNumber()) return fallback;
  const double value = Node(node_)->get<double>();
  return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
             ? static_cast<float>(value)
             : fallback;
}

int JsonValue::AsInt(int fallback) const {
  // A number written 3.0 is stored as floating point, so it gives the fallback.
  if (!node_ || !Node(node_)->is_number_integer()) return fallback;
  // Unsigned values are handled first: 18446744073709551615 read as int64_t would become -1 and
  // pass the signed range check below.
  if (Node(node_)->is_number_unsigned())
    return Node(node_)->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
               ? static_cast<int>(Node(node_)->get<uint64_t>())
               : fallback;
  const int64_t value = Node(node_)->get<int64_t>();
  return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
             ? static_cast<int>(value)
             : fallback;
}

bool JsonValue::AsBool(bool fallback) const {
  return isBool() ? Node(node_)->get<bool>() : fallback;
}

}  // namespace platform
