// SPDX-License-Identifier: MIT
// GoogleTest main for the widget tests: one QApplication, on the offscreen platform unless the
// test's environment names another (a configured offscreen screen, say).
#include "cirun.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return prismal::test::failingSkipsUnderCi(RUN_ALL_TESTS());
}
