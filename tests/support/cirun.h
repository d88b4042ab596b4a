// SPDX-License-Identifier: MIT
// Under CI (CI=true) a skipped test is a failure: CI installs everything the suite needs, so a
// skip there means a test that should have run did not.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace prismal::test {

inline bool runsUnderCi()
{
    const char *ci = std::getenv("CI");
    return ci && std::strcmp(ci, "true") == 0;
}

// The exit status of a test run whose RUN_ALL_TESTS() gave result.
inline int failingSkipsUnderCi(int result)
{
    const int skipped = ::testing::UnitTest::GetInstance()->skipped_test_count();
    if (result == 0 && skipped > 0 && runsUnderCi()) {
        std::fprintf(stderr, "%d test(s) skipped; under CI=true a skip fails the run\n", skipped);
        return 1;
    }
    return result;
}

} // namespace prismal::test
