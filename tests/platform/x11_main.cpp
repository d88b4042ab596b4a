// SPDX-License-Identifier: MIT
// GoogleTest main for the X11 tests: a QApplication on the real X server that x11_capture.sh
// started (QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        fprintf(stderr, "these tests need the xcb platform, not %s\n",
                qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    return RUN_ALL_TESTS();
}
