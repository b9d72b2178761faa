/*
 * Round-trips structs through ToJson and FromJsonOverwrite and compares the text, the field values
 * and the returned report. Each struct lists its fields once, in VisitFields, and that one list
 * serves both directions, so it fixes the key names and their order in the text. Reading works on
 * an existing record: a field that is missing or has an unusable value keeps what the record held,
 * which is why the tests start from known, telling values. A bad value costs only its own field,
 * while text that is no JSON object leaves the whole record alone.
 */
#include "platform/json/json_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"

namespace {

using platform::FieldVisitor;
using platform::FromJsonOverwrite;
using platform::JsonReadReport;
using platform::ToJson;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// None of the defaults is zero, empty or false, so a field wrongly cleared by a failed read
// differs from one left alone. The cases below fill this struct by position, so the order of its
// members matters.
struct Small {
  int32_t a = 1;
  std::string b = "x";
  std::vector<std::string> c{"p"};
  bool d = true;
  void VisitFields(FieldVisitor& v) {
    v.Field("a", a);
    v.Field("b", b);
    v.Field("c", c);
    v.Field("d", d);
  }
};

// One field of every kind, declared out of alphabetical order.
struct Every {
  std::string name = "maple";
  int32_t level = 3;
  // Too big for 32 bits, so a narrowing on the way to the text would show.
  int64_t cash = 5'000'000'000;
  float ratio = 0.1f;
  double precise = 0.1;
  bool unlocked = false;
  std::vector<std::string> tags{"a", "b"};
  std::vector<int32_t> stars{1, -2};
  std::vector<float> curve{0.1f, 2.5f, -3.0f};
  void VisitFields(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("level", level);
    v.Field("cash", cash);
    v.Field("ratio", ratio);
    v.Field("precise", precise);
    v.Field("unlocked", unlocked);
    v.Field("tags", tags);
    v.Field("stars", stars);
    v.Field("curve", curve);
  }
  // Compares every member exactly, floats included. A member added here but not to VisitFields
  // would fail the round trip once its value differs from the default.
  bool operator==(const Every&) const = default;
};

TEST(JsonRecordTest, WritesCompactTextWithKeysInDeclarationOrder) {
  EXPECT_EQ(ToJson(Small{}), R"({"a":1,"b":"x","c":["p"],"d":true})");
  EXPECT_EQ(ToJson(Every{}),
            R"({"name":"maple","level":3,"cash":5000000000,"ratio":0.1,"precise":0.1,)"
            R"("unlocked":false,"tags":["a","b"],"stars":[1,-2],"curve":[0.1,2.5,-3.0]})");
}

TEST(JsonRecordTest, FloatsAreWrittenAsTheShortestTextThatReadsBack) {
  struct Floats {
    std::vector<float> values;
    void VisitFields(FieldVisitor& v) { v.Field("v", values); }
  };
  // 1/3 needs eight digits to read back as the same float, and whole values such as 16777216 keep
  // a ".0" in the text.
  Floats f{{0.3f, 1.0f / 3.0f, 1e-7f, 16777216.0f, 3.4028235e38f, -0.0f}};
  EXPECT_EQ(ToJson(f), R"({"v":[0.3,0.33333334,1e-07,16777216.0,3.4028235e+38,-0.0]})");
  Floats back;
  ASSERT_TRUE(FromJsonOverwrite(ToJson(f), back).complete());
  // Negative zero equals zero here, so only the text comparison above checks its sign.
  EXPECT_EQ(back.values, f.values);
}

TEST(JsonRecordTest, RoundTripKeepsEveryFieldExactly) {
  Every original;
  original.name = "quote \" backslash \\ newline \n tab \t \xc3\xa9 \x01";
  original.level = INT32_MIN;
  // INT64_MAX has no exact double; passing through one would round it up to 2^63.
  original.cash = INT64_MAX;
  original.ratio = 123.456f;
  original.precise = 1.0 / 3.0;
  original.unlocked = true;
  original.tags = {};
  original.stars = {INT32_MAX, 0};
  original.curve = {1e-30f, -7.25f};
  const std::string text = ToJson(original);

  Every back;
  // The text holds an empty list for tags, so this entry must go: a list that is read replaces the
  // old one and is not appended to.
  back.tags = {"left over"};
  const JsonReadReport report = FromJsonOverwrite(text, back);
  EXPECT_TRUE(report.complete()) << report.Describe();
  EXPECT_EQ(back, original);
  EXPECT_EQ(ToJson(back), text);
}

struct LenientCase {
  const char* name;
  const char* text;
  // Both lists are compared in order, and the names are expected in the order of VisitFields.
  std::vector<std::string> missing;
  std::vector<std::string> wrongType;
  Small expected;  // the record read over a default Small
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LenientCase.
void PrintTo(const LenientCase& c, std::ostream* os) {
  *os << c.name;
}

class JsonLenientReadTest : public ::testing::TestWithParam<LenientCase> {};

TEST_P(JsonLenientReadTest, TakesWhatFitsAndReportsTheRest) {
  const LenientCase& c = GetParam();
  Small record;
  const JsonReadReport report = FromJsonOverwrite(c.text, record);
  // True even when no field could be used: parsed speaks of the text as a whole, complete() of the
  // fields.
  EXPECT_TRUE(report.parsed);
  EXPECT_EQ(report.missing, c.missing);
  EXPECT_EQ(report.wrongType, c.wrongType);
  EXPECT_EQ(report.complete(), c.missing.empty() && c.wrongType.empty());
  EXPECT_EQ(record.a, c.expected.a);
  EXPECT_EQ(record.b, c.expected.b);
  EXPECT_EQ(record.c, c.expected.c);
  EXPECT_EQ(record.d, c.expected.d);
}

using Names = std::vector<std::string>;
// A key the record does not know, such as "extra", is ignored. A null counts as a wrong type, not
// as missing. One bad element rejects its whole list: ["q",1] leaves c at {"p"}, not {"q"}. The
// integer limits are tried on both sides: -2147483648 is taken, while -2147483649 and 2147483648
// are refused and a stays 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonLenientReadTest,
    ::testing::Values(
        LenientCase{"AllPresent",
                    R"({"d":false,"c":[],"b":"y","a":-4,"extra":{}})",
                    {},
                    {},
                    Small{-4, "y", {}, false}},
        LenientCase{"Empty", "{}", Names{"a", "b", "c", "d"}, {}, Small{}},
        LenientCase{
            "SomeMissing", R"({"b":"z"})", Names{"a", "c", "d"}, {}, Small{1, "z", {"p"}, true}},
        LenientCase{
            "AllWrong", R"({"a":"1","b":2,"c":"p","d":1})", {}, Names{"a", "b", "c", "d"}, Small{}},
        LenientCase{"Nulls",
                    R"({"a":null,"b":null,"c":null,"d":null})",
                    {},
                    Names{"a", "b", "c", "d"},
                    Small{}},
        LenientCase{"FractionForInt", R"({"a":2.5,"b":"k"})", Names{"c", "d"}, Names{"a"},
                    Small{1, "k", {"p"}, true}},
        LenientCase{"IntTooBig", R"({"a":2147483648,"d":false})", Names{"b", "c"}, Names{"a"},
                    Small{1, "x", {"p"}, false}},
        LenientCase{"IntTooSmall", R"({"a":-2147483649})", Names{"b", "c", "d"}, Names{"a"},
                    Small{}},
        // Beyond the signed 64-bit range: must not wrap around to a small number.
        LenientCase{"HugeUnsigned", R"({"a":18446744073709551615})", Names{"b", "c", "d"},
                    Names{"a"}, Small{}},
        LenientCase{"IntLimits",
                    R"({"a":-2147483648})",
                    Names{"b", "c", "d"},
                    {},
                    Small{INT32_MIN, "x", {"p"}, true}},
        LenientCase{"MixedList", R"({"c":["q",1]})", Names{"a", "b", "d"}, Names{"c"}, Small{}},
        // Values the parser cannot take at all cost their own field only.
        LenientCase{"NumberBeyondADouble", R"({"a":1e999,"b":"k","c":[],"d":false})", {},
                    Names{"a"}, Small{1, "k", {}, false}},
        LenientCase{"NegativeBeyondADoubleInAList", R"({"a":3,"c":["q",-1E+999],"d":false})",
                    Names{"b"}, Names{"c"}, Small{3, "x", {"p"}, false}},
        LenientCase{"TextNotUtf8", "{\"a\":4,\"b\":\"ab\xff\",\"c\":[\"\xc3\"],\"d\":false}", {},
                    Names{"b", "c"}, Small{4, "x", {"p"}, false}},
        LenientCase{"TextWithARawControlCharacter", "{\"a\":4,\"b\":\"a\x01\",\"d\":false}",
                    Names{"c"}, Names{"b"}, Small{4, "x", {"p"}, false}},
        LenientCase{"HalfASurrogatePair", R"({"a":4,"b":"\ud800x","c":["\udc00"],"d":false})",
                    {}, Names{"b", "c"}, Small{4, "x", {"p"}, false}},
        LenientCase{"KeyNotUtf8", "{\"\xff\":1,\"a\":5,\"b\":\"\xe2\x82\xac\",\"c\":[],\"d\":true}",
                    {}, {}, Small{5, "\xe2\x82\xac", {}, true}}),
    testing_support::CaseName());

TEST(JsonRecordTest, NumbersOfTheOtherKindAndRangeInLists) {
  struct Numbers {
    float f = -1;
    double g = -1;
    int64_t big = -1;
    std::vector<int32_t> ints{9};
    std::vector<float> floats{9};
    void VisitFields(FieldVisitor& v) {
      v.Field("f", f);
      v.Field("g", g);
      v.Field("big", big);
      v.Field("ints", ints);
      v.Field("floats", floats);
    }
  };
  // One record goes through all three reads, so later checks see which values survived from
  // earlier ones.
  Numbers n;
  // Whole numbers are fine for floats; a float is not fine for an int.
  JsonReadReport report = FromJsonOverwrite(
      R"({"f":3,"g":-2,"big":-9223372036854775808,"ints":[1,-1],"floats":[1,0.5]})", n);
  EXPECT_TRUE(report.complete()) << report.Describe();
  EXPECT_EQ(n.f, 3.0f);
  EXPECT_EQ(n.g, -2.0);
  EXPECT_EQ(n.big, INT64_MIN);
  EXPECT_THAT(n.ints, ElementsAre(1, -1));
  EXPECT_THAT(n.floats, ElementsAre(1.0f, 0.5f));

  // 9223372036854775808 is one past INT64_MAX, and 4294967297 is 2^32 + 1, which would turn into 1
  // if cut to 32 bits.
  report =
      FromJsonOverwrite(R"({"big":9223372036854775808,"ints":[1,4294967297],"floats":[1,"2"]})", n);
  EXPECT_THAT(report.missing, ElementsAre("f", "g"));
  EXPECT_THAT(report.wrongType, ElementsAre("big", "ints", "floats"));
  // Still the value of the first read, as is the list of ints below.
  EXPECT_EQ(n.big, INT64_MIN);
  EXPECT_THAT(n.ints, ElementsAre(1, -1));
  EXPECT_EQ(report.Describe(), "missing f, g; wrong type for big, ints, floats");

  // A double beyond a float is no float (the largest float's own text still is one).
  report = FromJsonOverwrite(R"({"f":1e300,"g":1e300,"floats":[-3.4028235e38,-1e39]})", n);
  // The same 1e300 is refused for the float f and taken for the double g; in the list, -1e39
  // spoils the valid element before it.
  EXPECT_THAT(report.wrongType, ElementsAre("f", "floats"));
  EXPECT_EQ(n.f, 3.0f);
  EXPECT_EQ(n.g, 1e300);
}

// Covers broken text, text after a complete object, and valid JSON whose top level is no object.
TEST(JsonRecordTest, TextThatIsNotAnObjectIsNotParsedAndChangesNothing) {
  for (const char* text : {"", "   ", "{", "not json", R"({"a":1,})", R"({"a":1} {"a":2})", "[1,2]",
                           "3", R"("text")", "null", "true"}) {
    SCOPED_TRACE(text);
    Small record;
    // Differs from the default 1 and from the 1 in some of the texts. In {"a":1,} a good value
    // comes before the error, so nothing may be stored until the whole text has parsed.
    record.a = 42;
    const JsonReadReport report = FromJsonOverwrite(text, record);
    EXPECT_FALSE(report.parsed);
    EXPECT_FALSE(report.complete());
    EXPECT_FALSE(report.parseError.empty());
    // Fields are not listed as missing when there was no object to look in.
    EXPECT_THAT(report.missing, IsEmpty());
    EXPECT_EQ(record.a, 42);
    EXPECT_THAT(report.Describe(), ::testing::StartsWith("not a JSON object"));
  }
}

}  // namespace
