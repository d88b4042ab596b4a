// SPDX-License-Identifier: MIT
#include "windowflags.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Off X11 there is nothing to mark; the call must neither fail nor create the native window
// early (that would fix the window before its flags are settled).
TEST(SkipTaskbarOffscreen, DoesNothing)
{
    prismal::platform::setSkipTaskbar(nullptr);
    QWidget window;
    prismal::platform::setSkipTaskbar(&window);
    EXPECT_FALSE(window.testAttribute(Qt::WA_WState_Created));
    window.show();
    EXPECT_TRUE(window.isVisible());
}

} // namespace
