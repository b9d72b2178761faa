#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A plain record describes its stored fields, in declaration order, to a visitor:
//
//   struct Score {
//     int points = 0;
//     std::string name;
//     void VisitFields(FieldVisitor& v) { v.Field("points", points); v.Field("name", name); }
//   };
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void Field(const char* name, int32_t& value) = 0;
  virtual void Field(const char* name, int64_t& value) = 0;
  virtual void Field(const char* name, float& value) = 0;
  virtual void Field(const char* name, double& value) = 0;
  virtual void Field(const char* name, bool& value) = 0;
  virtual void Field(const char* name, std::string& value) = 0;
  virtual void Field(const char* name, std::vector<std::string>& value) = 0;
  virtual void Field(const char* name, std::vector<int32_t>& value) = 0;
  virtual void Field(const char* name, std::vector<float>& value) = 0;
};

// What reading a record from text found. Fields that are missing or of the wrong type keep
// the value they had; the others are taken.
struct JsonReadReport {
  bool parsed = false;  // the text is a JSON object
  std::string parseError;
  std::vector<std::string> missing;
  std::vector<std::string> wrongType;
  bool complete() const { return parsed && missing.empty() && wrongType.empty(); }
  std::string Describe() const;
};

namespace json_detail {
std::string Write(const std::function<void(FieldVisitor&)>& visit);
JsonReadReport Read(std::string_view text, const std::function<void(FieldVisitor&)>& visit);
}  // namespace json_detail

// The compact JSON of a record: no spaces, keys in declaration order.
template <class Record>
std::string ToJson(const Record& record) {
  Record copy = record;  // VisitFields takes its fields by reference
  return json_detail::Write([&](FieldVisitor& v) { copy.VisitFields(v); });
}

// Overwrites the fields of `record` found in `text`.
template <class Record>
JsonReadReport FromJsonOverwrite(std::string_view text, Record& record) {
  return json_detail::Read(text, [&](FieldVisitor& v) { record.VisitFields(v); });
}

}  // namespace platform
