// SPDX-License-Identifier: MIT
// A run whose only test skips: it passes, except under CI=true (see CMakeLists.txt).
#include <gtest/gtest.h>

TEST(SkipProbe, Skips)
{
    GTEST_SKIP() << "as a test does where something it needs is missing";
}
