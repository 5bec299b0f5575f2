#pragma once
// Names of parameterised cases: the case's own name (a string parameter, or a case
// struct's `name`), with every character a test name may not hold turned into '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <type_traits>

namespace kpz::test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    std::string name;
    if constexpr (std::is_convertible_v<Case, std::string>)
      name = std::string(info.param);
    else
      name = info.param.name;
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
  }
};

}  // namespace kpz::test
