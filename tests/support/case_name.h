#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Names parameterised cases after their `name` field.
struct CaseName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& param) const {
    return param.param.name;
  }
};

}  // namespace testing_support
