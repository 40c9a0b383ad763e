#pragma once
// Names of parameterised cases: INSTANTIATE_TEST_SUITE_P's fourth argument
// for a table whose rows carry a `name` (letters, digits and underscores),
// so that each case is listed by what it is, the same in every build. Give
// the test program's gtest_discover_tests NO_PRETTY_VALUES, so that ctest
// lists the case by that name alone, without the bytes of its parameter.

#include <gtest/gtest.h>

#include <string>

namespace pf::test {

struct CaseName {
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return std::string(info.param.name);
    }
};

} // namespace pf::test
