#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Read-only access to a parsed JSON document, for content files. A missing key or index gives
// a null value, so lookups chain without checks; the As… readers give their fallback for a
// value of another type.
class JsonValue {
 public:
  // Null and an explanation in `error` when the text is not valid JSON.
  static std::optional<JsonValue> Parse(std::string_view text, std::string* error = nullptr);
  // Reads and parses a file; null with the reason in `error` when it cannot.
  static std::optional<JsonValue> ParseFile(const std::string& path, std::string* error = nullptr);

  bool isNull() const;
  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  bool isNumber() const;
  bool isBool() const;

  bool Has(std::string_view key) const;
  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](size_t index) const;
  size_t size() const;  // elements of an array, members of an object, else 0
  std::vector<std::string> Keys() const;

  std::string AsString(const std::string& fallback = "") const;
  float AsFloat(float fallback = 0) const;
  int AsInt(int fallback = 0) const;
  bool AsBool(bool fallback = false) const;

 private:
  struct Document;
  JsonValue(std::shared_ptr<const Document> document, const void* node)
      : document_(std::move(document)), node_(node) {}
  std::shared_ptr<const Document> document_;
  const void* node_ = nullptr;  // a node of the document; null for a missing value
};

}  // namespace platform
