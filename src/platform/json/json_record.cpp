#include "platform/json/json_record.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/json/json_depth.h"
#include "platform/json/json_salvage.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

class Writer : public FieldVisitor {
 public:
  Json out = Json::object();
  void Field(const char* n, int32_t& v) override { out[n] = v; }
  void Field(const char* n, int64_t& v) override { out[n] = v; }
  void Field(const char* n, float& v) override { out[n] = Shortest(v); }
  void Field(const char* n, double& v) override { out[n] = v; }
  void Field(const char* n, bool& v) override { out[n] = v; }
  void Field(const char* n, std::string& v) override { out[n] = v; }
  void Field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<int32_t>& v) override { out[n] = v; }
  void Field(const char* n, std::vector<float>& v) override {
    Json list = Json::array();
    for (float f : v) list.push_back(Shortest(f));
    out[n] = list;
  }

 private:
  // A float written as the shortest decimal that reads back the same (0.1, not 0.100000001).
  static double Shortest(float f) { return std::stod(fmt::format("{}", f)); }
};

// Whole numbers within the field's range. Text like 5000000000 is parsed as an unsigned
// number: read as a signed one it would wrap around instead of being the wrong type.
bool FitsInt32(const Json& j) {
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= INT32_MAX;
  // A number such as 3.0 is parsed as floating point and fails here, although its value is whole.
  return j.is_number_integer() && j.get<int64_t>() >= INT32_MIN && j.get<int64_t>() <= INT32_MAX;
}

bool FitsInt64(const Json& j) {
  // Only the unsigned form can exceed the range: 9223372036854775808 is one past INT64_MAX and is
  // refused.
  if (j.is_number_unsigned()) return j.get<uint64_t>() <= INT64_MAX;
  return j.is_number_integer();
}

// A number a float holds (1e300 is a double but would overflow one): below the halfway point
// between the largest float and the next power of two, it rounds to a finite float.
bool FitsFloat(const Json& j) {
  constexpr double kBeyond = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
  return j.is_number() && std::fabs(j.get<double>()) < kBeyond;
}

class Reader : public FieldVisitor {
 public:
  Reader(const Json& in, JsonReadReport& report) : in_(in), report_(report) {}

  void Field(const char* n, int32_t& v) override { Take(n, v, FitsInt32); }
  void Field(const char* n, int64_t& v) override { Take(n, v, FitsInt64); }
  void Field(const char* n, float& v) override { Take(n, v, FitsFloat); }
  void Field(const char* n, double& v) override {
    Take(n, v, [](const Json& j) { return j.is_number(); });
  }
  void Field(const char* n, bool& v) override {
    Take(n, v, [](const Json& j) { return j.is_boolean(); });
  }
  void Field(const char* n, std::string& v) override {
    Take(n, v, [](const Json& j) { return j.is_string(); });
  }
  void Field(const char* n, std::vector<std::string>& v) override {
    Take(n, v, [](const Json& j) { return AllOf(j, [](const Json& e) { return e.is_string(); }); });
  }
  void Field(const char* n, std::vector<int32_t>& v) override {
    Take(n, v, [](const Json& j) { return AllOf(j, FitsInt32); });
  }
  void Field(const char* n, std::vector<float>& v) override {
    Take(n, v, [](const Json& j) { return AllOf(j, FitsFloat); });
  }

 private:
  template <class Pred>
  static bool AllOf(const Json& j, Pred pred) {
    if (!j.is_array()) return false;
    // An empty array passes and empties the field; one bad element refuses the whole list, leaving
    // no partial result.
    for (const Json& e : j)
      if (!pred(e)) return false;
    return true;
  }

  // The check must come before get, which would throw on a string where a number is expected and
  // cut 1.5 down to 1 for an int. A key present with null counts as wrong type, not missing.
  template <class T, class Check>
  void Take(const char* name, T& value, Check check) {
    auto it = in_.find(name);
    if (it == in_.end()) {
      report_.missing.emplace_back(name);
    } else if (!check(*it)) {
      report_.wrongType.emplace_back(name);
    } else {
      value = it->template get<T>();
    }
  }

  const Json& in_;
  JsonReadReport& report_;
};

}  // namespace

std::string JsonReadReport::Describe() const {
  if (!parsed) return "not a JSON object: " + parseError;
  // With a and b missing and c mistyped, this gives "missing a, b; wrong type for c".
  std::string text;
  if (!missing.empty()) text += fmt::format("missing {}", fmt::join(missing, ", "));
  if (!wrongType.empty())
    text +=
        fmt::format("{}wrong type for {}", text.empty() ? "" : "; ", fmt::join(wrongType, ", "));
  return text.empty() ? "complete" : text;
}

namespace json_detail {

std::string Write(const std::function<void(FieldVisitor&)>& visit) {
  Writer writer;
  visit(writer);
  return writer.out.dump();
}

JsonReadReport Read(std::string_view text, const std::function<void(FieldVisitor&)>& visit) {
  JsonReadReport report;
  if (!JsonNestsWithin(text)) {
    report.parseError = "nested too deep";
    return report;
  }
  Json in = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  // A value no reader can take spoils the whole text for the parser: put as null, it costs
  // only its own field, which is then of the wrong type.
  if (in.is_discarded()) in = Json::parse(NullUnreadableValues(text), nullptr, false);
  if (in.is_discarded() || !in.is_object()) {
    report.parseError = in.is_discarded() ? "invalid JSON" : "not an object";
    return report;
  }
  report.parsed = true;
  Reader reader(in, report);
  visit(reader);
  return report;
}

}  // namespace json_detail
}  // namespace platform
