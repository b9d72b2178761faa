// JSON the game reads is refused past a depth no file of the game's reaches.
#include <gtest/gtest.h>

#include <string>

#include "platform/json/json_document.h"

namespace {

// A document nested deeper than any the game writes is refused when read: walking or writing
// it again would run off the stack.
TEST(JsonDepthTest, DeepNestingIsRefusedWhereJsonIsRead) {
  struct Case {
    std::string text;
    bool read;
  };
  const Case cases[] = {
      {std::string(100000, '[') + std::string(100000, ']'), false},
      {"{\"a\":" + std::string(101, '[') + std::string(101, ']') + "}", false},
      {std::string(100, '[') + std::string(100, ']'), true},
      {"{\"text\":\"" + std::string(5000, '[') + "\"}", true},  // brackets in a string
      {"{\"quote\":\"\\\"[[\",\"n\":[1,[2]]}", true},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(platform::JsonValue::Parse(c.text, &error).has_value(), c.read)
        << c.text.substr(0, 40) << ": " << error;
  }
}

}  // namespace
