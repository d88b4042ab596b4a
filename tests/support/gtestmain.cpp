// SPDX-License-Identifier: MIT
// GoogleTest main for the toolkit-free tests.
#include "cirun.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    return prismal::test::failingSkipsUnderCi(RUN_ALL_TESTS());
}
